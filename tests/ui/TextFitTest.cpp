// Room for the texts of a dialog laid out at fixed places: a small dialog of a label and its
// field, a frame of two buttons, and OK beneath.

#include "platform/ui/TextFit.h"

#include "platform/ui/TTntLabel.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <map>

namespace {

class TextFit : public testing::Test {
protected:
    TextFit()
    {
        dialog.setObjectName("dialog");
        dialog.setFixedSize(240, 140);
        label = place(new TTntLabel(nullptr, &dialog), "label", {8, 10, 60, 13});
        label->SetAutoSize(false);
        label->SetCaption("Name");
        field = place(new QLineEdit(&dialog), "field", {72, 6, 160, 21});
        frame = place(new QGroupBox("Files", &dialog), "frame", {8, 36, 224, 60});
        first = place(new QPushButton("New", frame), "first", {8, 24, 65, 25});
        second = place(new QPushButton("Save", frame), "second", {80, 24, 65, 25});
        ok = place(new QPushButton("OK", &dialog), "ok", {157, 106, 75, 25});
        for (QWidget* widget : std::initializer_list<QWidget*>{&dialog, label, field, frame, first, second, ok})
            design[widget] = widget->geometry();
    }

    template <class Control>
    static Control* place(Control* control, const char* name, QRect geometry)
    {
        control->setObjectName(name);
        control->setGeometry(geometry);
        return control;
    }
    static bool fits(const QWidget* control)
    {
        const QRect text = ui::textExtent(control);
        const QRect room = ui::textRoom(control);
        return text.left() >= room.left() && text.right() <= room.right();
    }
    int advance(const QWidget* control, const QString& text) const { return control->fontMetrics().horizontalAdvance(text); }

    QWidget dialog;
    TTntLabel* label;
    QLineEdit* field;
    QGroupBox* frame;
    QPushButton* first;
    QPushButton* second;
    QPushButton* ok;
    std::map<QWidget*, QRect> design;
};

TEST_F(TextFit, TextsThatFitLeaveTheDesignAsItIs)
{
    ui::fitControlsToTexts(&dialog);
    for (const auto& [widget, geometry] : design)
        EXPECT_EQ(widget->geometry(), geometry) << widget->objectName().toStdString();
}

TEST_F(TextFit, ALongLabelWidensItsColumnAndTheDialog)
{
    label->SetCaption("A much longer name for the field");
    const int growth = advance(label, label->Caption()) - 60;
    ASSERT_GT(growth, 0);
    ui::fitControlsToTexts(&dialog);
    EXPECT_TRUE(fits(label));
    EXPECT_EQ(label->geometry(), QRect(8, 10, 60 + growth, 13));
    // Right of the label everything moves; the frame across the column widens with it, its
    // buttons staying where they were inside it.
    EXPECT_EQ(field->geometry(), QRect(72 + growth, 6, 160, 21));
    EXPECT_EQ(frame->geometry(), QRect(8, 36, 224 + growth, 60));
    EXPECT_EQ(first->geometry(), design[first]);
    EXPECT_EQ(ok->geometry(), QRect(157 + growth, 106, 75, 25));
    // The dialog keeps its margin and, being of fixed size, stays so.
    EXPECT_EQ(dialog.width(), 240 + growth);
    EXPECT_EQ(dialog.minimumWidth(), dialog.maximumWidth());

    // A short text again gives the room back.
    label->SetCaption("Name");
    ui::fitControlsToTexts(&dialog);
    for (const auto& [widget, geometry] : design)
        EXPECT_EQ(widget->geometry(), geometry) << widget->objectName().toStdString();
}

TEST_F(TextFit, AButtonInAFrameWidensPastItsNeighbourAndTheFrameWithIt)
{
    first->setText("Umbenennen und speichern");
    ASSERT_FALSE(fits(first));
    ui::fitControlsToTexts(&dialog);
    EXPECT_TRUE(fits(first));
    // Clear of the frame by a few pixels each side.
    EXPECT_GE(ui::textRoom(first).width() - ui::textExtent(first).width(), 6);
    const int growth = first->width() - 65;
    EXPECT_EQ(second->x(), 80 + growth);
    // The frame's free room on the right goes first, down to the frame's margin (8, as on its
    // left); the frame and the dialog grow only by what it could not take.
    ASSERT_GT(growth, 224 - (80 + 65) - 8);
    EXPECT_EQ(frame->width() - (second->x() + second->width()), 8);
    EXPECT_EQ(dialog.width() - (frame->x() + frame->width()), 8);
    EXPECT_TRUE(fits(second));
}

TEST_F(TextFit, ALabelThatSizesItselfPushesTheControlItRunsInto)
{
    label->SetAutoSize(true);
    label->SetCaption("A label as long as the field's place");
    ASSERT_GT(label->x() + label->width(), field->x());
    ui::fitControlsToTexts(&dialog);
    EXPECT_EQ(field->x(), label->x() + ui::textExtent(label).right() + 1 + 3);
    EXPECT_EQ(ok->x() - 157, field->x() - 72);
    EXPECT_EQ(dialog.width() - (ok->x() + ok->width()), 8);
}

} // namespace
