#include "platform/ui/TextFit.h"

#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntLabel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <limits>
#include <vector>

namespace ui {

namespace {

// Room a widened control leaves around its text: a button's text keeps clear of its frame.
constexpr int ButtonTextPadding = 3;
// Between a label that sizes itself and the control on its right.
constexpr int LabelGap = 3;

// The geometry a control had before the first fit, and a dialog's width then.
constexpr char designGeometry[] = "kvalaDesignGeometry";
constexpr char designWidth[] = "kvalaDesignWidth";
constexpr char designMargin[] = "kvalaDesignMargin";

QSize textSize(const QWidget* control, const QString& text, int flags)
{
    return text.isEmpty() ? QSize() : control->fontMetrics().size(flags, text);
}

QStyleOptionButton buttonOption(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
    }
    return option;
}

QStyleOptionGroupBox groupOption(const QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    return option;
}

QStyle::SubElement contentsElement(const QAbstractButton* button)
{
    if (qobject_cast<const QRadioButton*>(button))
        return QStyle::SE_RadioButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        return QStyle::SE_CheckBoxContents;
    return QStyle::SE_PushButtonContents;
}

// A button drawn by its own paint event: the glyph and the caption centred together.
bool paintsItself(const QWidget* control) { return qobject_cast<const TTntBitBtn*>(control) != nullptr; }

bool sizesItself(const QWidget* control)
{
    const auto* label = qobject_cast<const TTntLabel*>(control);
    return label && label->AutoSize();
}

// The widgets of `container` the fit places: not those a layout places, nor windows.
std::vector<QWidget*> placedChildren(QWidget* container)
{
    std::vector<QWidget*> children;
    const QLayout* layout = container->layout();
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || (layout && layout->indexOf(child) >= 0))
            continue;
        children.push_back(child);
    }
    return children;
}

// The radio buttons a group lays out in its column.
std::vector<QWidget*> laidOutChildren(QWidget* container)
{
    std::vector<QWidget*> children;
    if (const QLayout* layout = container->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget* child = layout->itemAt(i)->widget())
                children.push_back(child);
        }
    }
    return children;
}

// How much wider the control must be for its own text (and the texts of the controls its
// layout places) to show whole; 0 when everything fits. A label that sizes itself is left
// out: it needs room beside it, not width.
int ownShortfall(const QWidget* control)
{
    if (sizesItself(control))
        return 0;
    int shortfall = 0;
    const QRect text = textExtent(control);
    const QRect room = textRoom(control);
    // A centred text overruns both sides of its room, a text from the left only the right.
    const int overrun = std::max(0, room.left() - text.left()) + std::max(0, text.right() - room.right());
    if (overrun > 0) {
        const bool button = qobject_cast<const QPushButton*>(control) != nullptr;
        shortfall = overrun + (button ? 2 * ButtonTextPadding : 0);
    }
    // The items of a radio group get the width of its contents less the layout's margins,
    // whether or not the layout has placed them yet.
    if (const QLayout* layout = control->layout()) {
        const QMargins margins = layout->contentsMargins();
        const int itemWidth = control->contentsRect().width() - margins.left() - margins.right();
        for (QWidget* item : laidOutChildren(const_cast<QWidget*>(control))) {
            const auto* button = qobject_cast<const QAbstractButton*>(item);
            if (!button || button->text().isEmpty())
                continue;
            QStyleOptionButton option = buttonOption(button);
            option.rect = QRect(0, 0, itemWidth, button->height());
            const int room = button->style()->subElementRect(contentsElement(button), &option, button).width();
            const int text = textSize(button, button->text(), Qt::TextShowMnemonic).width();
            if (text > room)
                shortfall = std::max(shortfall, text - room);
        }
    }
    return shortfall;
}

void remember(QWidget* widget)
{
    if (!widget->property(designGeometry).isValid())
        widget->setProperty(designGeometry, widget->geometry());
}

void restoreDesign(QWidget* container)
{
    for (QWidget* child : placedChildren(container)) {
        const QVariant design = child->property(designGeometry);
        if (design.isValid()) {
            if (sizesItself(child))
                child->move(design.toRect().topLeft());
            else
                child->setGeometry(design.toRect());
        }
        restoreDesign(child);
    }
}

int contentRight(const std::vector<QWidget*>& children)
{
    int right = 0;
    for (const QWidget* child : children)
        right = std::max(right, child->x() + child->width());
    return right;
}

int contentLeft(const std::vector<QWidget*>& children)
{
    int left = std::numeric_limits<int>::max();
    for (const QWidget* child : children)
        left = std::min(left, child->x());
    return children.empty() ? 0 : left;
}

bool overlapsVertically(const QWidget* a, const QWidget* b)
{
    return a->y() < b->y() + b->height() && b->y() < a->y() + a->height();
}

// A place where the design needs a wider column: everything from `at` rightwards moves by
// `width`.
struct Seam {
    int at = 0;
    int width = 0;
    QWidget* widened = nullptr; // the control that ends at the seam and needs it, if any
};

// The seam the control needs, if any. `required` is the width a container must reach for
// the controls inside it.
Seam seamFor(QWidget* control, const std::vector<QWidget*>& siblings, int required)
{
    const int right = control->x() + control->width();
    if (sizesItself(control)) {
        // Its text runs as far as it needs; the control beside it must leave that room.
        const QRect text = textExtent(control);
        if (text.isEmpty())
            return {};
        const int textRight = control->x() + text.right() + 1;
        QWidget* next = nullptr;
        for (QWidget* sibling : siblings) {
            if (sibling != control && sibling->x() > control->x() && overlapsVertically(sibling, control) &&
                (!next || sibling->x() < next->x()))
                next = sibling;
        }
        if (next && textRight + LabelGap > next->x())
            return {next->x(), textRight + LabelGap - next->x(), nullptr};
        return {};
    }
    const int shortfall = std::max(ownShortfall(control), required - control->width());
    if (shortfall <= 0)
        return {};
    return {right, shortfall, control};
}

void insertSeam(const Seam& seam, const std::vector<QWidget*>& children)
{
    for (QWidget* child : children) {
        const int left = child->x();
        const int right = left + child->width();
        if (left >= seam.at) {
            remember(child);
            child->move(left + seam.width, child->y());
            continue;
        }
        if (right < seam.at)
            continue;
        // Across the seam: a frame around other controls widens with the design; a text
        // control in the widened one's column (the same left and right) stays in it.
        const bool frame = qobject_cast<QGroupBox*>(child) != nullptr;
        const bool sameColumn = seam.widened && left == seam.widened->x() && right == seam.at &&
                                !textExtent(child).isEmpty() && !sizesItself(child);
        if (child == seam.widened || frame || sameColumn) {
            remember(child);
            child->resize(child->width() + seam.width, child->height());
        }
    }
}

// Fits the children of `container` and returns how much wider the container must become
// to hold them inside its margins.
int fitChildren(QWidget* container)
{
    const std::vector<QWidget*> children = placedChildren(container);
    if (children.empty())
        return 0;
    if (!container->property(designMargin).isValid()) {
        const int rightGap = container->width() - contentRight(children);
        container->setProperty(designMargin, std::max(0, std::min(rightGap, contentLeft(children))));
    }

    std::vector<int> required(children.size(), 0);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int growth = fitChildren(children[i]);
        if (growth > 0)
            required[i] = children[i]->width() + growth;
    }

    // Leftmost first, so that a seam moves the controls right of it before their own needs
    // are looked at; each seam gives one control its room, so this ends.
    bool widened = false;
    for (std::size_t round = 0; round <= 4 * children.size(); ++round) {
        Seam next;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Seam seam = seamFor(children[i], children, required[i]);
            if (seam.width > 0 && (next.width == 0 || seam.at < next.at))
                next = seam;
        }
        if (next.width == 0)
            break;
        insertSeam(next, children);
        widened = true;
    }
    // Only a text makes a container wider, never a child its own code placed past its edge.
    if (!widened)
        return 0;
    return std::max(0, contentRight(children) + container->property(designMargin).toInt() - container->width());
}

} // namespace

QRect textExtent(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return {};
        const int flags = label->buddy() ? Qt::TextShowMnemonic : 0;
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                   textSize(label, label->text(), flags), label->contentsRect());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        if (button->text().isEmpty())
            return {};
        const QSize size = textSize(button, button->text(), Qt::TextShowMnemonic);
        if (paintsItself(button)) {
            const auto* bitButton = static_cast<const TTntBitBtn*>(button);
            const QImage& glyph = const_cast<TTntBitBtn*>(bitButton)->Glyph()->image();
            const int glyphWidth = glyph.isNull() ? 0 : glyph.width() + 4;
            const int left = (button->width() - glyphWidth - size.width()) / 2 + glyphWidth;
            return {left, (button->height() - size.height()) / 2, size.width(), size.height()};
        }
        const QStyleOptionButton option = buttonOption(button);
        const QRect contents = button->style()->subElementRect(contentsElement(button), &option, button);
        const Qt::Alignment alignment =
            qobject_cast<const QPushButton*>(button) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        return QStyle::alignedRect(button->layoutDirection(), alignment, size, contents);
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        if (group->title().isEmpty())
            return {};
        // The style sizes the title's place to the text's ink.
        const QStyleOptionGroupBox option = groupOption(group);
        return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    }
    return {};
}

QRect textRoom(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return textExtent(label).isEmpty() ? QRect() : label->contentsRect();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        if (button->text().isEmpty())
            return {};
        if (paintsItself(button))
            return button->rect();
        const QStyleOptionButton option = buttonOption(button);
        return button->style()->subElementRect(contentsElement(button), &option, button) & button->rect();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        if (group->title().isEmpty())
            return {};
        const QStyleOptionGroupBox option = groupOption(group);
        const QStyle* style = group->style();
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        const QRect contents = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, group);
        // The title starts where the style puts it and may run to where the frame's contents end.
        return QRect(QPoint(label.left(), label.top()), QPoint(contents.right(), label.bottom()));
    }
    return {};
}

void fitControlsToTexts(QWidget* dialog)
{
    const int oldWidth = dialog->width();
    const int centre = dialog->x() + oldWidth / 2;
    if (!dialog->property(designWidth).isValid())
        dialog->setProperty(designWidth, oldWidth);
    const bool fixed = dialog->minimumWidth() == dialog->maximumWidth();
    const auto setWidth = [dialog, fixed](int width) {
        if (fixed)
            dialog->setFixedWidth(width);
        else
            dialog->resize(width, dialog->height());
    };
    const int width = dialog->property(designWidth).toInt();
    restoreDesign(dialog);
    setWidth(width);

    const int newWidth = width + fitChildren(dialog);
    setWidth(newWidth);
    // Centred where it was placed; one never placed is placed when it is shown.
    if (newWidth != oldWidth && dialog->testAttribute(Qt::WA_Moved))
        dialog->move(centre - newWidth / 2, dialog->y());
}

} // namespace ui
