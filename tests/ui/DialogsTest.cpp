/*
 * Checks the hook that lets tests answer message and exception boxes in place of a user. Answers
 * apply while a ScopedDialogAnswers object lives; scopes nest, with the innermost set in force and
 * the outer one back once it ends. With no answer installed the functions return a value that
 * tests false, which tells the caller to show the real dialog.
 */
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DialogAnswers, InstalledAnswersReplaceTheDialogsUntilTheirScopeEnds)
{
    EXPECT_FALSE(ui::AnsweredMessageBox({QStringLiteral("text"), QStringLiteral("caption"), 0, 1}));
    EXPECT_FALSE(ui::AnsweredExceptionBox(QStringLiteral("error")));

    // Declared outside the scope because the answers write to them by reference and they are read
    // after the answers are gone.
    std::vector<QString> asked;
    QString shownError;
    {
        ui::ScopedDialogAnswers outer({[&](const ui::MessageBoxQuestion& question) {
                                           asked.push_back(question.text + '|' + question.caption + '|'
                                                           + QString::number(question.icon) + '|'
                                                           + QString::number(question.buttons));
                                           return 1;
                                       },
                                       [&](const QString& message) { shownError = message; }});
        EXPECT_EQ(ui::AnsweredMessageBox({QStringLiteral("Save?"), QStringLiteral("Attention"), 0, 1}), 1);
        EXPECT_TRUE(ui::AnsweredExceptionBox(QStringLiteral("Unable to write to x.ini")));
        {
            // Answers 2 where the outer set answers 1, so the result shows which set was asked.
            // This question never reaches the outer function, which is why asked ends with two
            // entries and not three.
            ui::ScopedDialogAnswers inner({[](const ui::MessageBoxQuestion&) { return 2; }, {}});
            EXPECT_EQ(ui::AnsweredMessageBox({}), 2);
            // The inner answers are a whole set: the exception box is the real one again.
            EXPECT_FALSE(ui::AnsweredExceptionBox(QStringLiteral("shown for real")));
        }
        EXPECT_EQ(ui::AnsweredMessageBox({QStringLiteral("Exit?"), QStringLiteral("Attention"), 1, 1}), 1);
    }
    EXPECT_FALSE(ui::AnsweredMessageBox({}));
    EXPECT_FALSE(ui::AnsweredExceptionBox(QStringLiteral("error")));

    EXPECT_EQ(asked, (std::vector<QString>{"Save?|Attention|0|1", "Exit?|Attention|1|1"}));
    EXPECT_EQ(shownError, QStringLiteral("Unable to write to x.ini"));
}

} // namespace
