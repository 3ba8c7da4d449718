#pragma once
// Files dropped from a file manager onto the windows. A card file dropped anywhere it is accepted opens as
// the menu's "[OPEN CARD FILE]" opens a card; a picture dropped onto a place that takes one is chosen as if
// it had been picked in that place's own dialog: the same steps run, with the same messages for a file that
// cannot be used.
#include <QEvent>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace kvr::drops {

// What a dropped card file does; set once by the application. Without it card files are not taken.
void setCardFileHandler(std::function<void(const QString& path)> open);

// What several card files dropped at once onto a target of acceptDrops() do (they make a deck); set once by
// the application. Without it only one file at a time is taken.
void setCardFilesHandler(std::function<void(const QStringList& paths)> open);

// What a spreadsheet (a .csv, .txt, .xlsx or .ods file that is no card file) dropped onto a target of
// acceptDrops() that takes them does (a merge into a deck); set once by the application.
void setSpreadsheetHandler(std::function<void(const QString& path)> merge);

// Whether a file is a spreadsheet a merge reads: its name ends in .csv, .txt, .xlsx or .ods and it is no card
// file.
bool isSpreadsheet(const QString& path);

// `target` takes any number of card files and folders dropped at once: `add` is given the card files, each
// folder's in the order of their names. A drag of anything else than local files is left to the target.
void acceptCardFiles(QWidget* target, std::function<void(const QStringList& paths)> add);

// Whether a file is a card file: its name ends in "kvr" (in any letter case), or it begins like one.
bool isCardFile(const QString& path);

// `target` takes dropped files, one at a time: a card file goes to the card file handler; any other file,
// when `choose` is given, is the answer of the next file dialog that `choose` opens (the button or the list
// entry that asks for a picture there). With `spreadsheets`, a spreadsheet goes to the spreadsheet handler.
void acceptDrops(QWidget* target, std::function<void()> choose = {}, bool spreadsheets = false);

// The event a target is sent once the drop has ended, while it acts on the file: what watches the program's
// input (the undo history) sees it as it sees a click on the place's button.
QEvent::Type droppedFileEvent();

} // namespace kvr::drops
