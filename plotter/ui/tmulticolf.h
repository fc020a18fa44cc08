#pragma once
// TMultiColF: edits the data column headers of a multi-curve or
// multi-histogram page.

#include <QDialog>

class QTableWidget;

namespace plot {

class TMultiColF : public QDialog {
    Q_OBJECT

public:
    explicit TMultiColF(bool histogram, QWidget* parent = nullptr);
    QTableWidget* HeaderGrd = nullptr;  // rows 1..40 of the form, 0-based here

    void setNames(const QStringList& names);
    QStringList names() const;
    // The data column count OK decided on.
    int columns() const { return m_columns; }

public slots:
    void OKBtnClick();

private:
    int m_columns = 0;
};

// headers: the page's column headers, fixed ones first. A first header
// "Depth" marks a multi-curve page (one fixed column); any other is a
// multi-histogram page (two fixed columns, "Top" and "Base").
bool EditMultiColumnHeaders(QStringList& headers);
int fixedColumnCount(const QStringList& headers);

}  // namespace plot
