/*
 * Runs the open, save, print and printer setup dialogs and holds the printer they share. Each
 * Execute first asks the dialogs seam for an installed answer and builds a Qt dialog only when
 * there is none. The file dialog starts from the caller's fields and writes FilterIndex back while
 * it is still open, FileName only on acceptance. Both printer dialogs work on the QPrinter inside
 * Printer(), so the settings chosen there apply to a later BeginDoc; StretchDraw draws only
 * between BeginDoc and EndDoc.
 */
#include "FileDialogs.h"

#include "Dialogs.h"
#include "Exception.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace ui {
namespace {

struct FilterEntry {
    QString text;
    QString pattern;
};

QList<FilterEntry> filterEntries(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QList<FilterEntry> entries;
    // Parts are taken in pairs, so a last part without a partner is dropped: "A|*.a|B" gives one
    // entry, and an empty filter gives none.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        entries.append({parts[i], parts[i + 1]});
    return entries;
}

// Qt reads the patterns from the parentheses of each name filter.
QStringList qtNameFilters(const QString& filter)
{
    QStringList names;
    for (const FilterEntry& entry : filterEntries(filter)) {
        // Cutting at the first parenthesis keeps the patterns from appearing twice: "JPEG (*.jpg)"
        // with "*.jpg;*.jpeg" becomes "JPEG (*.jpg *.jpeg)".
        const QString text = entry.text.section('(', 0, 0).trimmed();
        names << text + " (" + QString(entry.pattern).replace(';', ' ') + ")";
    }
    return names;
}

} // namespace

QString filterExtension(const QString& filter, int filterIndex)
{
    const QList<FilterEntry> entries = filterEntries(filter);
    if (filterIndex < 1 || filterIndex > entries.size())
        return QString();
    // Only the first pattern counts: "*.jpg;*.jpeg" gives "jpg", while "*.*" leaves "*" and so
    // gives nothing.
    const QString pattern = entries[filterIndex - 1].pattern.section(';', 0, 0).trimmed();
    const QString extension = pattern.startsWith("*.") ? pattern.mid(2) : QString();
    return extension.contains('*') || extension.contains('?') ? QString() : extension;
}

QString withDefaultExtension(const QString& name, const QString& filter, int filterIndex, const QString& defaultExt)
{
    // Whatever follows the last dot counts as an extension, so "photo.v2" stays as it is.
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    QString extension = filterExtension(filter, filterIndex);
    if (extension.isEmpty())
        extension = defaultExt.startsWith('.') ? defaultExt.mid(1) : defaultExt;
    return extension.isEmpty() ? name : name + "." + extension;
}

} // namespace ui

bool TOpenDialog::Execute(QWidget* parent)
{
    ui::FileDialogQuestion question;
    question.save = isSave();
    question.filter = Filter;
    question.filterIndex = FilterIndex;
    question.initialDir = InitialDir;
    question.fileName = FileName;
    if (const std::optional<ui::FileDialogAnswer> answer = ui::AnsweredFileDialog(question)) {
        if (!answer->accepted)
            return false;
        // FilterIndex changes before the handler runs, so OnTypeChange sees the new type, and so
        // does the extension chosen below.
        if (answer->filterIndex != FilterIndex) {
            FilterIndex = answer->filterIndex;
            if (OnTypeChange)
                OnTypeChange();
        }
        FileName = isSave() ? ui::withDefaultExtension(answer->fileName, Filter, FilterIndex, DefaultExt)
                            : answer->fileName;
        return true;
    }

    // The non-native dialog: the same on every desktop, and its type list reports changes.
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(isSave() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(isSave() ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList nameFilters = ui::qtNameFilters(Filter);
    dialog.setNameFilters(nameFilters);
    if (FilterIndex >= 1 && FilterIndex <= nameFilters.size())
        dialog.selectNameFilter(nameFilters[FilterIndex - 1]);
    dialog.setDirectory(InitialDir);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    // Captures by reference, so each call works from the current FilterIndex and DefaultExt.
    auto defaultSuffix = [&] {
        QString extension = ui::filterExtension(Filter, FilterIndex);
        if (extension.isEmpty())
            extension = DefaultExt.startsWith('.') ? DefaultExt.mid(1) : DefaultExt;
        return extension;
    };
    if (isSave())
        dialog.setDefaultSuffix(defaultSuffix());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& selected) {
        // An unknown filter gives -1 + 1 = 0 and is ignored.
        const int index = int(nameFilters.indexOf(selected)) + 1;
        if (index < 1 || index == FilterIndex)
            return;
        FilterIndex = index;
        if (isSave())
            dialog.setDefaultSuffix(defaultSuffix());
        if (OnTypeChange)
            OnTypeChange();
    });
    // On cancel FileName keeps its old value, but a type picked meanwhile stays in FilterIndex.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

TPrinter::TPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

// Defined here because the header only forward-declares QPrinter and QPainter, and unique_ptr
// needs the complete types to delete them.
TPrinter::~TPrinter() = default;

void TPrinter::BeginDoc()
{
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        // Without a painter, StretchDraw and EndDoc do nothing after the failed start.
        painter_.reset();
        throw ui::Exception(QStringLiteral("Printing could not start."));
    }
}

void TPrinter::StretchDraw(const QRect& rect, const QImage& picture)
{
    if (painter_)
        painter_->drawImage(rect, picture);
}

void TPrinter::EndDoc()
{
    if (painter_)
        painter_->end();
    painter_.reset();
}

TPrinter* Printer()
{
    static TPrinter printer;
    return &printer;
}

bool TPrintDialog::Execute(QWidget* parent)
{
    // An installed answer of 1 means OK; any other number counts as cancel.
    if (const std::optional<int> answer = ui::AnsweredPrintDialog())
        return *answer == 1;
    QPrintDialog dialog(&Printer()->printer(), parent);
    return dialog.exec() == QDialog::Accepted;
}

bool TPrinterSetupDialog::Execute(QWidget* parent)
{
    if (const std::optional<int> answer = ui::AnsweredPrinterSetupDialog())
        return *answer == 1;
    QPageSetupDialog dialog(&Printer()->printer(), parent);
    return dialog.exec() == QDialog::Accepted;
}
