// What a window shows, read as a person reads it: the texts of a grid's
// column, of a drop-down list's items and of a list's rows.
#pragma once

#include "platform/FlexGrid.h"

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

namespace halvern::test {

// The column's texts from the first data row (row 1) down.
inline QStringList gridColumn(const platform::FlexGrid* grid, int col = 0) {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) out << grid->TextMatrix(r, col);
    return out;
}

inline QStringList comboItems(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

inline QStringList listItems(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

}  // namespace halvern::test
