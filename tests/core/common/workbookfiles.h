#pragma once
// Workbooks made for the tests and benchmarks: their XML written out and zipped with libzip, as a
// spreadsheet saves them (no workbook from elsewhere is kept).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace testsupport {

// A zip container of the entries (name, bytes) in order; `stored` names the entries kept uncompressed.
QByteArray zipOf(const QList<QPair<QString, QByteArray>>& entries, const QStringList& stored = {});

// An .xlsx workbook whose sheets (name, the XML inside <worksheet>) come in order, with the shared strings
// (each the XML inside its <si>) and the sheets named in `hidden` hidden.
QByteArray xlsxOf(const QList<QPair<QString, QByteArray>>& sheets, const QList<QByteArray>& strings = {},
                  const QStringList& hidden = {});
// An .ods workbook whose tables are the XML inside <office:spreadsheet> (table:table elements), with the
// automatic styles given.
QByteArray odsOf(const QByteArray& tables, const QByteArray& styles = {});

} // namespace testsupport
