/*
 * Exports a grid's shown data columns to an xlsx workbook through libxlsxwriter. GridExceleAktar
 * asks for a save path through a replaceable asker, which by default is a Qt file dialog. It then
 * normalises the suffix with workbookFileName and lets writeGridWorkbook drive WorkbookWriter.
 * WorkbookWriter writes a bold, frozen caption row, then the rows in the model's order, each group
 * under its own title row when the model groups. A failed write shows an error message and returns
 * false; setSaveLocationAsker swaps the asker and hands back the previous one.
 */
#include "client/ui/grid/grid_excel.h"

#include <xlsxwriter.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QTableView>

#include "client/ui/grid/data_grid.h"
#include "client/ui/mesaj_goster.h"
#include "wire/client_table.h"
#include "workstation/folders.h"

namespace ui {

namespace {

const QString kExcelFilter = QStringLiteral("Excel (*.xls*)");

// Returns an empty string when the dialog is cancelled or ends with no file, which the caller
// treats as no export.
QString askWithDialog(QWidget* owner, const QString& filter) {
    QFileDialog dialog(owner, QStringLiteral("Excel Dosyası Kaydet"), BelgelerKlasoru(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own dialog, so that its captions are Turkish like the rest of the program.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Konum:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dosya adı:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dosya türü:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Kaydet"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Vazgeç"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// A function-local static initialised with the dialog on first use; setSaveLocationAsker replaces
// it in place, so every later export sees the replacement.
SaveLocationAsker& asker() {
    static SaveLocationAsker current = askWithDialog;
    return current;
}

/// Excel's number format for a table column's display format.
QByteArray excelNumberFormat(const wire::ClientTable& table, int col) {
    switch (table.column(col).type) {
        case wire::FieldType::Real:
            return "#,##0.00";
        case wire::FieldType::Date:
            return "dd.mm.yyyy";
        default:
            return {};
    }
}

class WorkbookWriter {
public:
    // Keeps only the shown columns backed by a table column, in display order, with their number
    // format (or null) and on-screen pixel width at the same index in formats_ and widths_. The
    // group background 0xDEE6EE is 222, 230, 238, the default groupRow colour.
    WorkbookWriter(const DataGrid& grid, lxw_workbook* book)
        : model_(*grid.model()), table_(*grid.model()->table()), book_(book) {
        sheet_ = workbook_add_worksheet(book_, "Sayfa1");
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        group_ = workbook_add_format(book_);
        format_set_bold(group_);
        format_set_bg_color(group_, 0xDEE6EE);
        for (int c : grid.visibleColumns()) {
            if (model_.tableColumn(c) < 0)
                continue;  // drawn by the window, no data of its own
            columns_ << c;
            const QByteArray numberFormat = excelNumberFormat(table_, model_.tableColumn(c));
            lxw_format* format = nullptr;
            if (!numberFormat.isEmpty()) {
                format = workbook_add_format(book_);
                format_set_num_format(format, numberFormat.constData());
            }
            formats_ << format;
            widths_ << grid.view()->columnWidth(c);
        }
    }

    void write() {
        for (int i = 0; i < columns_.size(); ++i) {
            const GridColumn& column = model_.column(columns_[i]);
            const QString caption = column.title();
            worksheet_write_string(sheet_, 0, lxw_col_t(i), caption.toUtf8().constData(), bold_);
            // Pixel widths become Excel character widths at 7 pixels a character, clamped to
            // 6..60: a 140-pixel column gets 20, a 28-pixel one gets 6 instead of 4.
            worksheet_set_column(sheet_, lxw_col_t(i), lxw_col_t(i),
                                 std::clamp(widths_[i] / 7.0, 6.0, 60.0), formats_[i]);
        }
        // Keeps the caption row on screen while the sheet scrolls.
        worksheet_freeze_panes(sheet_, 1, 0);
        // Each group writes a title row in column A, such as the grouping column's header, a colon
        // and the group title, then its data rows; row_ has already moved past the title.
        if (model_.groupColumn() >= 0) {
            for (int g = 0; g < model_.groupCount(); ++g) {
                const QString title = model_.column(model_.groupColumn()).headerText() +
                                      QStringLiteral(": ") + model_.groupTitle(g);
                worksheet_write_string(sheet_, row_, 0, title.toUtf8().constData(), group_);
                ++row_;
                // writeRows reads the pair as a half-open range, first included and last excluded.
                const auto [first, last] = model_.groupRange(g);
                writeRows(first, last);
            }
        } else {
            writeRows(0, model_.dataRowCount());
        }
    }

private:
    // Rows follow orderedSourceRow, so the sheet keeps the grid's sort and filtering; row_
    // advances once per written row and so always points at the next free sheet row.
    void writeRows(int first, int last) {
        for (int i = first; i < last; ++i, ++row_) {
            const int source = model_.orderedSourceRow(i);
            for (int c = 0; c < columns_.size(); ++c)
                writeCell(source, c);
        }
    }

    void writeCell(int source, int index) {
        const int col = model_.tableColumn(columns_[index]);
        // Null cells stay empty in the sheet instead of being written as zero or an empty string.
        if (table_.isNull(source, col))
            return;
        const auto x = lxw_col_t(index);
        switch (table_.column(col).type) {
            case wire::FieldType::Text: {
                // The view is copied into a QByteArray to get the null-terminated string the C API
                // needs.
                const QByteArrayView text = table_.utf8At(source, col);
                if (!text.isEmpty())
                    worksheet_write_string(sheet_, row_, x,
                                           QByteArray(text.data(), text.size()).constData(),
                                           formats_[index]);
                break;
            }
            case wire::FieldType::Boolean:
                worksheet_write_boolean(sheet_, row_, x, table_.booleanAt(source, col),
                                        formats_[index]);
                break;
            default:
                // Integers, money and dates: an OLE date is the spreadsheet's own day number.
                worksheet_write_number(sheet_, row_, x, table_.numberAt(source, col),
                                       formats_[index]);
                break;
        }
    }

    const GridModel& model_;
    const wire::ClientTable& table_;
    lxw_workbook* book_;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* group_ = nullptr;
    QList<int> columns_;
    QList<lxw_format*> formats_;
    QList<int> widths_;
    // Starts at 1 because row 0 holds the captions.
    lxw_row_t row_ = 1;
};

}  // namespace

// "rapor" becomes "rapor.xlsx" and "rapor.XLS" becomes "rapor.XLSx", while any other suffix such
// as "rapor.csv" is kept as it is.
QString workbookFileName(const QString& chosen) {
    const QFileInfo info(chosen);
    if (info.suffix().isEmpty())
        return chosen + QStringLiteral(".xlsx");
    if (info.suffix().compare(QStringLiteral("xls"), Qt::CaseInsensitive) == 0)
        return chosen + QStringLiteral("x");
    return chosen;
}

// With no bound table, a workbook with one empty sheet is still written. Fails when the file
// cannot be created or when closing, which writes the file, reports an error.
bool writeGridWorkbook(const DataGrid& grid, const QString& path) {
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    if (grid.model()->table())
        WorkbookWriter(grid, book).write();
    else
        workbook_add_worksheet(book, "Sayfa1");
    return workbook_close(book) == LXW_NO_ERROR;
}

bool GridExceleAktar(DataGrid& grid, QWidget* owner) {
    // The dialog is parented to owner, or to the grid's top-level window when owner is null.
    const QString chosen = asker()(owner ? owner : grid.window(), kExcelFilter);
    if (chosen.isEmpty())
        return false;
    const QString path = workbookFileName(chosen);
    if (writeGridWorkbook(grid, path))
        return true;
    MesajGoster(QStringLiteral("Excel dosyası kaydedilemedi:\n%1").arg(path), MessageKind::Error,
                {MessageButton::Ok}, MessageButton::Ok, owner);
    return false;
}

SaveLocationAsker setSaveLocationAsker(SaveLocationAsker replacement) {
    // A null replacement reinstates the dialog; the previous asker is returned so a caller can
    // restore it.
    return std::exchange(asker(),
                         replacement ? std::move(replacement) : SaveLocationAsker(askWithDialog));
}

}  // namespace ui
