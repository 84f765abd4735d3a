/*
 * Builds one reusable modal box and fits it to a new text at each showing. ShowMessageBox breaks
 * over-long lines, measures the result with the label's font and hands the numbers to
 * LayoutMessageBox, which computes sizes and button places without touching a widget; the results
 * are then applied and the dialog runs. The controls and icons are made once in the constructor,
 * so the label's text and width carry over from one showing to the next and decide whether the
 * language allowance is added again.
 */
#include "app/MessageBox.h"

#include "app/Globalvar.h"
#include "platform/ui/Components.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>

// Null until the box is created; askUser in ModeCommands answers 2 in that case.
TMessageBoxDlg* MessageBoxDlg = nullptr;

namespace {

constexpr int kFormHeight = 98;
constexpr int kLabelLeft = 70;
constexpr int kLabelTop = 24;
constexpr int kRightMargin = 15;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonTop = 68;
constexpr int kIconPlace = 16;
constexpr int kIconSize = 32;
// Texts shorter than this many UTF-16 units get the small allowance in every language.
constexpr int kLongText = 40;
constexpr int kScreenMargin = 20;  // kept free on each side of a box as wide as the screen

// Extra pixels for the label. A Japanese text of 50 units gets 120, but 40 when the system's
// language is Japanese too; a Chinese one of that length gets 80.
int widthAllowance(const MessageBoxLayoutInput& input)
{
    if (input.textLength < kLongText)
        return 40;
    switch (input.languageIndex) {
    case 1: // ChineseTraditional
    case 2: // ChineseSimplified
        return 80;
    case 3: // Japanese
        return input.localeLanguageIndex == 3 ? 40 : 120;
    default:
        return 40;
    }
}

// Lines wider than `width` break where they reach it, after a path's separator or a space
// where one is near: the path of a deep folder would otherwise stretch the box, and its
// buttons, past the screen.
QString breakLongLines(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // A single character is left alone even if it is too wide. Since each pass removes at
        // least one unit, the loop ends.
        while (line.size() > 1 && metrics.horizontalAdvance(line) > width) {
            qsizetype fits = 1;
            while (fits < line.size() && metrics.horizontalAdvance(line.left(fits + 1)) <= width)
                ++fits;
            // The cut would split a surrogate pair, so it moves one unit back, or forward when
            // going back would leave nothing on the line.
            if (fits < line.size() && line.at(fits).isLowSurrogate())
                fits += fits == 1 ? 1 : -1;
            qsizetype cut = fits;
            // Looks back for a separator only as far as the middle: with 50 fitting units, cuts
            // from 50 down to 26 are tried. An earlier one would leave the line less than half
            // full, so the text is then cut at the full width.
            for (qsizetype i = fits; i > fits / 2; --i) {
                const QChar c = line.at(i - 1);
                if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(' ')) {
                    cut = i;
                    break;
                }
            }
            // The separator stays at the end of its line, so no character of the text is lost.
            lines.append(line.left(cut));
            line.remove(0, cut);
        }
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

// The pictures share one look: a shape shaded from a lighter top, a darker rim and a bold
// sign, drawn antialiased at the box's 32 x 32.
QPixmap drawIcon(TMessageBoxDlg::Icon icon)
{
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const auto shade = [](QColor top, QColor bottom) {
        QLinearGradient gradient(0, 2, 0, 30);
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        return gradient;
    };
    // Without NoBrush the question mark's open curve would be filled with the gradient still set
    // for the disc.
    const auto sign = [&painter](QColor colour, qreal width) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
    };
    const auto dot = [&painter](QColor colour, QPointF centre, qreal radius) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(centre, radius, radius);
    };
    const QRectF disc(1.5, 1.5, 29, 29);
    const QColor blueTop(0x63, 0x9c, 0xf0), blueBottom(0x1c, 0x57, 0xc0);

    switch (icon) {
    case TMessageBoxDlg::IconQuestion: {
        painter.setPen(QPen(blueBottom.darker(130), 1));
        painter.setBrush(shade(blueTop, blueBottom));
        painter.drawEllipse(disc);
        QPainterPath hook;
        const QRectF bow(11.2, 6.8, 9.6, 9.6);
        // Qt counts angles counter-clockwise from three o'clock. The arc starts at 160, on the
        // left, and runs 230 degrees clockwise over the top to -70, just right of the bottom,
        // where the curve into the stem takes over.
        hook.arcMoveTo(bow, 160);
        hook.arcTo(bow, 160, -230);
        hook.quadTo(16, 17.4, 16, 19.8);
        sign(Qt::white, 3.4);
        painter.drawPath(hook);
        dot(Qt::white, QPointF(16, 24.4), 2.1);
        break;
    }
    case TMessageBoxDlg::IconAttention: {
        const QColor top(0xff, 0xe2, 0x5c), bottom(0xf0, 0xb0, 0x00);
        QPainterPath triangle;
        triangle.moveTo(16, 2.5);
        triangle.lineTo(30.5, 28.5);
        triangle.lineTo(1.5, 28.5);
        triangle.closeSubpath();
        painter.setPen(QPen(bottom.darker(150), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(shade(top, bottom));
        painter.drawPath(triangle);
        const QColor mark(0x30, 0x24, 0x00);
        sign(mark, 3.4);
        painter.drawLine(QPointF(16, 11), QPointF(16, 19.2));
        dot(mark, QPointF(16, 24), 2.0);
        break;
    }
    case TMessageBoxDlg::IconError: {
        const QColor top(0xf2, 0x6b, 0x5b), bottom(0xc0, 0x22, 0x16);
        painter.setPen(QPen(bottom.darker(130), 1));
        painter.setBrush(shade(top, bottom));
        painter.drawEllipse(disc);
        sign(Qt::white, 3.6);
        painter.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
        painter.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
        break;
    }
    case TMessageBoxDlg::IconInfo:
        painter.setPen(QPen(blueBottom.darker(130), 1));
        painter.setBrush(shade(blueTop, blueBottom));
        painter.drawEllipse(disc);
        dot(Qt::white, QPointF(16, 9.2), 2.2);
        sign(Qt::white, 3.6);
        painter.drawLine(QPointF(16, 14.2), QPointF(16, 23.6));
        break;
    }
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

// A changed short English text 200 wide gives a label of 240 and a form of 70 + 240 + 15 = 325.
// With two buttons OK then stands at 108 - 37 = 71 and Cancel at 216 - 37 = 179.
MessageBoxLayout LayoutMessageBox(const MessageBoxLayoutInput& input)
{
    MessageBoxLayout layout;
    layout.labelWidth = input.labelWidth;
    // A text shown again keeps the width it was given, or each showing would widen it.
    if (input.textChanged)
        layout.labelWidth += widthAllowance(input);

    // The minimum keeps both buttons' room even when Cancel is hidden.
    layout.formWidth = std::max(kLabelLeft + layout.labelWidth + kRightMargin, kButtonWidth + kButtonWidth + 40);

    layout.formHeight = kFormHeight + input.extraHeight;
    layout.buttonTop = kButtonTop + input.extraHeight;

    const int width = layout.formWidth;
    if (input.buttons == 1) {
        // Centred on the first and second third, pushed apart when closer than 20 pixels.
        const int third = width / 3;
        // At the minimum width of 190 a third is 63 and the need 94, so both buttons move 15
        // outwards, to 11 and 104.
        const int need = kButtonWidth / 2 + kButtonWidth / 2 + 20;
        const int shift = need > third ? (need - third) / 2 : 0;
        layout.okLeft = third - kButtonWidth / 2 - shift;
        layout.cancelLeft = 2 * third - kButtonWidth / 2 + shift;
    } else {
        layout.okLeft = width / 2 - kButtonWidth / 2;
    }
    return layout;
}

// The owner need not be a widget, so the box is built without a parent and the owner is set
// afterwards. The cast selects the other constructor.
TMessageBoxDlg::TMessageBoxDlg(QObject* owner) : TMessageBoxDlg(static_cast<QWidget*>(nullptr))
{
    ui::setOwner(this, owner);
}

TMessageBoxDlg::TMessageBoxDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("MessageBoxDlg"));
    setWindowTitle(QStringLiteral("MessageBox Dialog"));
    setFixedSize(217, kFormHeight);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(23, kButtonTop, kButtonWidth, kButtonHeight);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });

    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(119, kButtonTop, kButtonWidth, kButtonHeight);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });

    TntMessage_Text = new QLabel(QStringLiteral("MessageBox Information"), this);
    TntMessage_Text->setObjectName(QStringLiteral("TntMessage_Text"));
    // breakLongLines puts in the line breaks itself; wrapping by the label would upset the
    // measured height.
    TntMessage_Text->setWordWrap(false);
    // Keeps a text that looks like markup, such as a file name with angle brackets, from being
    // rendered as rich text.
    TntMessage_Text->setTextFormat(Qt::PlainText);
    TntMessage_Text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TntMessage_Text->setGeometry(kLabelLeft, kLabelTop, 116, oneLineHeight());

    // All four pictures lie on the same spot, and visibility alone decides which one is seen.
    const auto picture = [this](const char* name, Icon icon) {
        auto* image = new QLabel(this);
        image->setObjectName(QLatin1String(name));
        image->setGeometry(kIconPlace, kIconPlace, kIconSize, kIconSize);
        image->setPixmap(drawIcon(icon));
        return image;
    };
    TntImage_Attention = picture("TntImage_Attention", IconAttention);
    TntImage_Question = picture("TntImage_Question", IconQuestion);
    TntImage_Error = picture("TntImage_Error", IconError);
    TntImage_Info = picture("TntImage_Info", IconInfo);

    // Comes last because it uses every control made above.
    TntFormCreate();
}

// Clears the design texts, so the first real text counts as changed and receives its allowance.
void TMessageBoxDlg::TntFormCreate()
{
    for (QLabel* image : {TntImage_Attention, TntImage_Question, TntImage_Error, TntImage_Info})
        image->hide();
    TntMessage_Text->setText(QString());
    TntMessage_Text->resize(0, oneLineHeight());
    setWindowTitle(QString());
    MessageBoxDlg_InfoSet();
}

// Runs at every showing, so a change of language reaches the buttons the next time the box
// appears.
void TMessageBoxDlg::MessageBoxDlg_InfoSet()
{
    OKBtn->setText(DialogButtonData.OKBtn_Dlg);
    CancelBtn->setText(DialogButtonData.CancelBtn_Dlg);
}

int TMessageBoxDlg::ShowMessageBox(const QString& text, const QString& caption, int icon, int buttons)
{
    const QSize screen = ui::screenSize();
    MessageBoxLayoutInput input;
    input.textLength = int(text.size());
    input.languageIndex = LanguageIndex;
    input.localeLanguageIndex = LocaleLanguageIndex;
    input.buttons = buttons;

    // Each line of the text shows whole: the widest one gives the width, the lines the height
    // (as tall as the fonts their characters come from make them), and none is wider than
    // the screen leaves room for.
    const QFontMetrics metrics = TntMessage_Text->fontMetrics();
    // Uses the input fields set above. On a screen 1920 wide with an allowance of 40 this leaves
    // 1755, which makes the form 1880 wide, 20 short of each edge.
    const int roomOnScreen = screen.width() - 2 * kScreenMargin - kLabelLeft - kRightMargin - widthAllowance(input);
    const QString shown = breakLongLines(text, metrics, std::max(roomOnScreen, kButtonWidth));
    // Must be compared before setText below, or the text would never count as changed.
    const bool textChanged = shown != TntMessage_Text->text();
    MessageBoxDlg_InfoSet();
    TntMessage_Text->setText(shown);
    setWindowTitle(caption);
    CancelBtn->setVisible(buttons == 1);

    const QStringList lines = shown.split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int textHeight = lines.size() > 1 ? metrics.size(0, shown).height() : 0;

    // An unchanged text takes the label's present width, which already includes the allowance.
    input.labelWidth = textChanged ? widest : TntMessage_Text->width();
    input.textChanged = textChanged;
    // If one line is 16 high and three lines measure 48, the box grows by 32.
    input.extraHeight = std::max(0, textHeight - oneLineHeight());
    const MessageBoxLayout layout = LayoutMessageBox(input);

    TntMessage_Text->resize(layout.labelWidth, oneLineHeight() + input.extraHeight);
    setFixedSize(layout.formWidth, layout.formHeight);
    OKBtn->move(layout.okLeft, layout.buttonTop);
    CancelBtn->move(layout.cancelLeft.value_or(CancelBtn->x()), layout.buttonTop);

    // An icon value outside the four shows no picture at all.
    TntImage_Question->setVisible(icon == IconQuestion);
    TntImage_Attention->setVisible(icon == IconAttention);
    TntImage_Error->setVisible(icon == IconError);
    TntImage_Info->setVisible(icon == IconInfo);

    move((screen.width() - layout.formWidth) / 2, (screen.height() - layout.formHeight) / 2);

    // An answer supplied here is returned without opening the dialog. The call gets the text as
    // passed in, not the broken lines.
    if (const auto answer = ui::AnsweredMessageBox({text, caption, icon, buttons}))
        return *answer;
    // The box is reused, so the focus could still be on Cancel from the last showing.
    OKBtn->setFocus();
    return exec();
}

// QDialog's own reject would end with 0; this gives Escape and the title bar's close the same
// result as Cancel.
void TMessageBoxDlg::reject() { done(2); }

// Serves both as the label's height and as the base for the extra height, so the two stay
// consistent.
int TMessageBoxDlg::oneLineHeight() const { return std::max(13, TntMessage_Text->fontMetrics().height()); }
