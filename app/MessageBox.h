#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

// What the box's size and button places depend on.
struct MessageBoxLayoutInput {
    // The label's width before any allowance: the advance of the new text when the text
    // changed, else the width the label kept from the last showing.
    int labelWidth = 0;
    int textLength = 0; // UTF-16 units
    int languageIndex = 0;
    int localeLanguageIndex = 0;
    int buttons = 0; // 1 OK and Cancel, else OK alone
    bool textChanged = false;
    // How much taller than one line the text's lines are.
    int extraHeight = 0;
};

struct MessageBoxLayout {
    int labelWidth = 0;
    int formWidth = 0;
    int okLeft = 0;
    std::optional<int> cancelLeft; // none: Cancel is hidden and stays where it was
    int formHeight = 0;
    int buttonTop = 0;
};

// The box sizes itself to its text with an allowance for the language: glyphs of the
// Chinese and Japanese texts ran wider than the width the label measured, most of all with
// Japanese texts shown on a system whose own language is not Japanese. A text of several
// lines makes it taller by the lines past the first, the buttons staying under the text.
MessageBoxLayout LayoutMessageBox(const MessageBoxLayoutInput& input);

// The program's own modal message box: a text beside one of four pictures, OK alone or OK
// and Cancel, sized to the text and centred on the screen. Modal results: 1 OK (also
// Enter), 2 Cancel, Escape or the title bar's close.
class TMessageBoxDlg : public QDialog {
    Q_OBJECT

public:
    enum Icon { IconQuestion = 0, IconAttention = 1, IconError = 2, IconInfo = 3 };

    explicit TMessageBoxDlg(QWidget* parent = nullptr);
    // Created by the application at start-up, which owns it until the program ends.
    explicit TMessageBoxDlg(QObject* owner);

    // Callers take 1 as consent and anything else as refusal.
    int ShowMessageBox(const QString& text, const QString& caption, int icon, int buttons);

    // The button captions of the language in force.
    void MessageBoxDlg_InfoSet();

    void reject() override;

    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QLabel* TntMessage_Text;
    QLabel* TntImage_Attention;
    QLabel* TntImage_Question;
    QLabel* TntImage_Error;
    QLabel* TntImage_Info;

private:
    void TntFormCreate();
    int oneLineHeight() const;
};

// The one box of the program, created at start-up.
extern TMessageBoxDlg* MessageBoxDlg;
