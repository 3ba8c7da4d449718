#pragma once
// Page boxes added to a finished PDF file (as the toolkit writes it: a classic cross-reference table, each
// page's dictionary with its MediaBox): the TrimBox, where the print shop cuts, and the BleedBox, how far the
// art runs on past it. Lengths are points from the page's bottom-left corner, as PDF measures them.
#include <QByteArray>
#include <QRectF>

namespace kvr::pdfpages {

// The PDF with every page naming `trim` as its TrimBox and `bleed` as its BleedBox, the cross-reference table
// moved to match; empty when the file is not built as expected (no page, or no table to mend).
QByteArray withPageBoxes(const QByteArray& pdf, const QRectF& trim, const QRectF& bleed);

} // namespace kvr::pdfpages
