#include "app/MessageBox.h"

#include "app/Globalvar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

TEST(MessageBoxLayout, SizesTheBoxAndPlacesTheButtons)
{
    const struct {
        const char* what;
        MessageBoxLayoutInput input; // labelWidth, textLength, languageIndex, localeLanguageIndex, buttons, textChanged
        MessageBoxLayout expected;   // labelWidth, formWidth, okLeft, cancelLeft
    } cases[] = {
        {"English short text, OK alone: +40, the minimum width", {60, 10, 0, 0, 0, true}, {100, 190, 58, {}}},
        {"English short text wider than the minimum", {200, 10, 0, 0, 0, true}, {240, 325, 125, {}}},
        {"English long text: still +40", {300, 60, 0, 0, 0, true}, {340, 425, 175, {}}},
        {"German long text: +40", {300, 60, 4, 0, 2, true}, {340, 425, 175, {}}},
        {"Traditional Chinese, 45 units: +80", {300, 45, 1, 0, 0, true}, {380, 465, 195, {}}},
        {"Simplified Chinese, 45 units: +80", {300, 45, 2, 0, 0, true}, {380, 465, 195, {}}},
        {"Chinese, 39 units: +40", {300, 39, 2, 0, 0, true}, {340, 425, 175, {}}},
        {"Chinese text shown again: no further widening", {380, 45, 1, 0, 0, false}, {380, 465, 195, {}}},
        {"Japanese, 40 units, other locale: +120", {300, 40, 3, 0, 0, true}, {420, 505, 215, {}}},
        {"Japanese, 40 units, Japanese locale: +40", {300, 40, 3, 3, 0, true}, {340, 425, 175, {}}},
        {"Japanese, 39 units: +40", {300, 39, 3, 0, 0, true}, {340, 425, 175, {}}},
        {"Two buttons, short text: pushed apart", {20, 5, 0, 0, 1, true}, {60, 190, 11, 104}},
        {"Two buttons, wide box: on the thirds", {475, 80, 0, 0, 1, true}, {515, 600, 163, 363}},
        {"Two buttons, empty text shown again", {0, 0, 0, 0, 1, false}, {0, 190, 11, 104}},
        {"Three lines, 30 px taller than one", {200, 60, 0, 0, 1, true, 30}, {240, 325, 71, 179, 128, 98}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MessageBoxLayout layout = LayoutMessageBox(c.input);
        EXPECT_EQ(layout.labelWidth, c.expected.labelWidth);
        EXPECT_EQ(layout.formWidth, c.expected.formWidth);
        EXPECT_EQ(layout.okLeft, c.expected.okLeft);
        EXPECT_EQ(layout.cancelLeft, c.expected.cancelLeft);
        // One line keeps the design height; more lines move the buttons down with the bottom.
        EXPECT_EQ(layout.formHeight, 98 + c.input.extraHeight);
        EXPECT_EQ(layout.buttonTop, 68 + c.input.extraHeight);
    }
}

// The program-wide values the box reads, set to known ones before the box is made (its
// create event takes the button captions) and cleared after it is gone.
struct KnownBoxValues {
    KnownBoxValues()
    {
        LanguageIndex = 0;
        LocaleLanguageIndex = 0;
        DialogButtonData = {};
        ui::setScreenSizeForTesting(QSize(1280, 1024));
    }
    ~KnownBoxValues()
    {
        ui::setScreenSizeForTesting(QSize());
        DialogButtonData = {};
        LanguageIndex = 0;
        LocaleLanguageIndex = 0;
    }
};

// The box with the program-wide values it reads set to known ones; answers given through
// the dialogs seam are recorded.
class MessageBoxDlgTest : public testing::Test {
protected:
    int advance(const QString& text) const { return box.TntMessage_Text->fontMetrics().horizontalAdvance(text); }

    int answered(const QString& text, const QString& caption, int icon, int buttons)
    {
        ui::ScopedDialogAnswers answers({[this](const ui::MessageBoxQuestion& question) {
                                             asked.push_back(question);
                                             return 1;
                                         },
                                         {}});
        return box.ShowMessageBox(text, caption, icon, buttons);
    }

    KnownBoxValues known; // first: the box reads them as it is made
    TMessageBoxDlg box;
    std::vector<ui::MessageBoxQuestion> asked;
};

TEST_F(MessageBoxDlgTest, StartsEmptyWithTheLanguagesButtonCaptions)
{
    EXPECT_TRUE(box.TntMessage_Text->text().isEmpty());
    EXPECT_TRUE(box.windowTitle().isEmpty());
    // No language applied yet: the buttons are blank, as a missing key leaves them.
    EXPECT_TRUE(box.OKBtn->text().isEmpty());
    EXPECT_TRUE(box.CancelBtn->text().isEmpty());
    for (const QLabel* image : {box.TntImage_Attention, box.TntImage_Question, box.TntImage_Error, box.TntImage_Info})
        EXPECT_TRUE(image->isHidden()) << image->objectName().toStdString();
    EXPECT_TRUE(box.OKBtn->isDefault());

    // A language switch reaches the box at its next showing.
    DialogButtonData = {QStringLiteral("Ja"), QStringLiteral("Abbrechen")};
    answered(QStringLiteral("Bild speichern?"), QStringLiteral("Achtung"), 0, 1);
    EXPECT_EQ(box.OKBtn->text(), QStringLiteral("Ja"));
    EXPECT_EQ(box.CancelBtn->text(), QStringLiteral("Abbrechen"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, QStringLiteral("Bild speichern?"));
    EXPECT_EQ(asked[0].caption, QStringLiteral("Achtung"));
    EXPECT_EQ(asked[0].icon, 0);
    EXPECT_EQ(asked[0].buttons, 1);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Achtung"));
}

TEST_F(MessageBoxDlgTest, SizesToItsTextOnceAndCentresOnTheScreen)
{
    LanguageIndex = 1;
    const QString text(45, QChar(0x5716)); // 45 units of Chinese text
    answered(text, QStringLiteral("Caption"), 2, 0);
    const int labelWidth = advance(text) + 80;
    const int formWidth = std::max(70 + labelWidth + 15, 190);
    EXPECT_EQ(box.TntMessage_Text->width(), labelWidth);
    EXPECT_EQ(box.width(), formWidth);
    EXPECT_EQ(box.height(), 98);
    EXPECT_EQ(box.OKBtn->x(), formWidth / 2 - 37);
    EXPECT_EQ(box.OKBtn->y(), 68);
    EXPECT_EQ(box.pos(), QPoint((1280 - formWidth) / 2, (1024 - 98) / 2));

    // The same text again keeps its width, however often it is shown.
    answered(text, QStringLiteral("Caption"), 2, 0);
    answered(text, QStringLiteral("Other caption"), 2, 1);
    EXPECT_EQ(box.TntMessage_Text->width(), labelWidth);
    EXPECT_EQ(box.width(), formWidth);

    // A different text is measured afresh.
    answered(QStringLiteral("Short"), QStringLiteral("Caption"), 2, 0);
    EXPECT_EQ(box.TntMessage_Text->width(), advance(QStringLiteral("Short")) + 40);
}

// A message of several lines, in the font each language file names: every line shows whole
// in the label, the label inside the box, the buttons under it at their distance from the
// bottom.
TEST_F(MessageBoxDlgTest, ShowsEveryLineOfAMessageInEachLanguagesFont)
{
    const struct {
        int languageIndex;
        const char* font;
        QString text;
    } cases[] = {
        {0, "DejaVu Sans",
         QStringLiteral("The recording stopped because the disk is full.\nThe video holds the first 1.6 s.")},
        {1, "WenQuanYi Micro Hei", QStringLiteral("磁碟已滿，錄影已停止。\n影片保存了前 1.6 秒。")},
        {2, "WenQuanYi Micro Hei", QStringLiteral("磁盘已满，录像已停止。\n视频保存了前 1.6 秒。\n请释放空间后再录像。")},
        {3, "WenQuanYi Micro Hei", QStringLiteral("ディスクがいっぱいのため録画を停止しました。\n最初の 1.6 秒が保存されています。")},
        {4, "DejaVu Sans",
         QStringLiteral("Die Aufnahme wurde beendet, weil der Datenträger voll ist.\nDas Video enthält die ersten 1,6 s.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        LanguageIndex = c.languageIndex;
        QFont font(QString::fromLatin1(c.font));
        font.setPointSize(9);
        box.setFont(font);
        for (const int buttons : {0, 1}) {
            answered(c.text, QStringLiteral("Caption"), 2, buttons);
            const QFontMetrics metrics = box.TntMessage_Text->fontMetrics();
            const QRect label = box.TntMessage_Text->geometry();
            const QStringList lines = c.text.split('\n');
            for (const QString& line : lines)
                EXPECT_LE(metrics.horizontalAdvance(line), label.width()) << line.toStdString();
            EXPECT_GE(label.height(), metrics.height() + metrics.lineSpacing() * (int(lines.size()) - 1));
            EXPECT_TRUE(box.rect().contains(label));
            for (const QPushButton* button : {box.OKBtn, box.CancelBtn}) {
                EXPECT_GT(button->y(), label.bottom());
                EXPECT_EQ(box.height() - button->y(), 98 - 68);
            }
            EXPECT_EQ(box.pos(), QPoint((1280 - box.width()) / 2, (1024 - box.height()) / 2));
        }
    }
}

// A line wider than the screen, as the path of a deep folder makes one: it breaks where it
// reaches the room the screen leaves, at a folder's end where it can, and the whole box with
// its buttons stays on the screen; nothing of the text is lost, and the text asked is the one
// given.
TEST_F(MessageBoxDlgTest, ALineWiderThanTheScreenBreaksAndTheBoxStaysOnIt)
{
    ui::setScreenSizeForTesting(QSize(1024, 768));
    QString path = QStringLiteral("/home/lab");
    for (int i = 0; i < 30; ++i)
        path += QStringLiteral("/Recordings of the week %1").arg(i);
    const QString text = QStringLiteral("The recording stopped because the disk is full.\n"
                                        "The video recorded until then is kept: %1/specimen.avi (12.4 seconds).")
                             .arg(path);
    for (const int language : {0, 3}) {
        SCOPED_TRACE(language);
        LanguageIndex = language;
        answered(text, QStringLiteral("Caption"), 2, 1);
        EXPECT_EQ(asked.back().text, text);

        const QString shown = box.TntMessage_Text->text();
        EXPECT_EQ(QString(shown).remove('\n'), QString(text).remove('\n'));
        const QStringList lines = shown.split('\n');
        EXPECT_GT(lines.size(), 3);
        const QFontMetrics metrics = box.TntMessage_Text->fontMetrics();
        const QRect label = box.TntMessage_Text->geometry();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_LE(metrics.horizontalAdvance(lines[i]), label.width()) << lines[i].toStdString();
            if (i > 0 && i + 1 < lines.size()) {
                EXPECT_TRUE(lines[i].endsWith('/') || lines[i].endsWith(' ')) << lines[i].toStdString();
            }
        }
        EXPECT_GE(label.height(), metrics.height() + metrics.lineSpacing() * (int(lines.size()) - 1));
        EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(QRect(box.pos(), box.size())));
        for (const QPushButton* button : {box.OKBtn, box.CancelBtn}) {
            EXPECT_TRUE(box.rect().contains(button->geometry()));
            EXPECT_GT(button->y(), label.bottom());
        }
    }
}

TEST_F(MessageBoxDlgTest, ShowsThePictureAndButtonsAsked)
{
    const struct {
        int icon;
        int buttons;
        const QLabel* shown;
        bool cancelShown;
    } cases[] = {
        {0, 1, box.TntImage_Question, true},  {1, 1, box.TntImage_Attention, true},
        {2, 0, box.TntImage_Error, false},    {3, 2, box.TntImage_Info, false},
        {7, 1, nullptr, true},                {-1, 0, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "icon " << c.icon << ", buttons " << c.buttons);
        answered(QStringLiteral("Text"), QStringLiteral("Caption"), c.icon, c.buttons);
        for (const QLabel* image :
             {box.TntImage_Attention, box.TntImage_Question, box.TntImage_Error, box.TntImage_Info})
            EXPECT_EQ(!image->isHidden(), image == c.shown) << image->objectName().toStdString();
        EXPECT_EQ(!box.CancelBtn->isHidden(), c.cancelShown);
    }
}

// Runs the box modally for real and acts on it once it is shown.
int runModal(TMessageBoxDlg& box, int buttons, const std::function<void(TMessageBoxDlg&)>& act)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == &box) {
            poll.stop();
            act(box);
        }
    });
    poll.start(5);
    // Should the action not end the box, the test fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&box] { box.done(-1); });
    guard.start(20000);
    return box.ShowMessageBox(QStringLiteral("Exit the program?"), QStringLiteral("Attention"), 1, buttons);
}

void pressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

TEST_F(MessageBoxDlgTest, ModalResultsOfTheUsersAnswers)
{
    const struct {
        const char* what;
        int buttons;
        std::function<void(TMessageBoxDlg&)> act;
        int expected;
    } cases[] = {
        {"Enter with OK and Cancel", 1,
         [](TMessageBoxDlg& b) {
             // The key goes where the box's focus is once its window is active.
             ASSERT_EQ(b.focusWidget(), b.OKBtn);
             pressKey(b.focusWidget(), Qt::Key_Return);
         },
         1},
        {"Enter with OK alone", 0, [](TMessageBoxDlg& b) { pressKey(&b, Qt::Key_Enter); }, 1},
        {"OK clicked", 1, [](TMessageBoxDlg& b) { b.OKBtn->click(); }, 1},
        {"Cancel clicked", 1, [](TMessageBoxDlg& b) { b.CancelBtn->click(); }, 2},
        {"Escape", 1, [](TMessageBoxDlg& b) { pressKey(&b, Qt::Key_Escape); }, 2},
        {"closed from the title bar", 0, [](TMessageBoxDlg& b) { b.close(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runModal(box, c.buttons, c.act), c.expected);
        EXPECT_FALSE(box.isVisible());
    }
}

} // namespace
