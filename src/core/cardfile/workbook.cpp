/*
 * Reads one sheet of an .xlsx or .ods workbook, held in memory, into a decktable::Table.
 * readWorkbook loads libzip, opens the bytes as an Archive and picks xlsx or ods by the parts it
 * finds. Both stream their XML through readXml, whose token lambdas track their place in flags and
 * pass rows, cells and merged ranges to a SheetTable; its finish fills the ranges and yields the
 * table. Faults travel up as a why text and end in the table's refused field. The bytes must
 * outlive the Archive, which reads them in place.
 */
#include "core/cardfile/workbook.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <optional>
#include <utility>

namespace kvr::workbook {

namespace {

// How a part's XML reading goes on after a token: on, done (the rest is not needed), or stopped by a fault.
enum class Step { Go, Done, Fail };

// The most characters of a cell's text kept while it is read: enough to tell that it is longer than a card
// file value, each line break (two characters at most) counting as one.
constexpr qsizetype MaxCellText = 2 * (decktable::MaxCellLength + 1);

QString damaged(const QString& why) {
    return QStringLiteral("the workbook is damaged: %1").arg(why);
}

// libzip, loaded when the first workbook is opened rather than at every start of the program: only --merge
// and the deck window read workbooks, and the library brings libcrypto and libbz2 with it.
class ZipLibrary {
public:
    // The static is built on the first call, so loading is tried once; a failure and its reason
    // then hold for the rest of the run.
    static const ZipLibrary& instance() {
        static const ZipLibrary library;
        return library;
    }
    bool loaded() const { return m_handle != nullptr; }
    const QString& why() const { return m_why; }

    // decltype takes the types from zip.h without linking to the functions. A further libzip
    // function needs both a pointer here and a resolve call in the constructor, under exactly its
    // exported name.
    decltype(&::zip_error_init) errorInit = nullptr;
    decltype(&::zip_error_fini) errorFini = nullptr;
    decltype(&::zip_error_strerror) errorText = nullptr;
    decltype(&::zip_source_buffer_create) sourceBufferCreate = nullptr;
    decltype(&::zip_source_free) sourceFree = nullptr;
    decltype(&::zip_open_from_source) openFromSource = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_name_locate) nameLocate = nullptr;
    decltype(&::zip_stat_init) statInit = nullptr;
    decltype(&::zip_stat_index) statIndex = nullptr;
    decltype(&::zip_fopen_index) fopenIndex = nullptr;
    decltype(&::zip_strerror) archiveText = nullptr;
    decltype(&::zip_fread) fread = nullptr;
    decltype(&::zip_file_strerror) fileText = nullptr;
    decltype(&::zip_fclose) fclose = nullptr;

private:
    ZipLibrary() {
        // RTLD_NOW settles the library's own undefined functions here, so a broken installation
        // shows as a failed load and not at a later call. RTLD_LOCAL keeps its names from serving
        // libraries loaded afterwards.
        m_handle = ::dlopen(KVR_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            m_why = QString::fromLocal8Bit(::dlerror());
        } else if (!(resolve(errorInit, "zip_error_init") && resolve(errorFini, "zip_error_fini") &&
                     resolve(errorText, "zip_error_strerror") &&
                     resolve(sourceBufferCreate, "zip_source_buffer_create") &&
                     resolve(sourceFree, "zip_source_free") &&
                     resolve(openFromSource, "zip_open_from_source") && resolve(discard, "zip_discard") &&
                     resolve(nameLocate, "zip_name_locate") && resolve(statInit, "zip_stat_init") &&
                     resolve(statIndex, "zip_stat_index") && resolve(fopenIndex, "zip_fopen_index") &&
                     resolve(archiveText, "zip_strerror") && resolve(fread, "zip_fread") &&
                     resolve(fileText, "zip_file_strerror") && resolve(fclose, "zip_fclose"))) {
            ::dlclose(m_handle);
            // The pointers resolved so far lead nowhere once the library is closed. The null
            // handle makes loaded() false, which has to be asked before any of them is called.
            m_handle = nullptr;
        }
    }
    // The constructor chains these calls with &&, so the first name that is lacking ends the chain
    // and is the one m_why reports.
    template <typename Function> bool resolve(Function& function, const char* name) {
        function = reinterpret_cast<Function>(::dlsym(m_handle, name));
        if (!function)
            m_why =
                QStringLiteral("%1 has no %2").arg(QStringLiteral(KVR_LIBZIP_SONAME), QLatin1String(name));
        return function != nullptr;
    }

    void* m_handle = nullptr; // kept loaded until the program ends
    QString m_why;
};

const ZipLibrary& zip() {
    return ZipLibrary::instance();
}

// The zip container of a workbook, read from memory.
class Archive {
public:
    // When the library is not loaded the archive stays closed with an empty why(), so readWorkbook
    // asks for the library first and reports its reason instead.
    explicit Archive(const QByteArray& bytes) {
        if (!zip().loaded())
            return;
        zip_error_t error;
        zip().errorInit(&error);
        // The 0 tells libzip not to free the buffer: it stays the caller's and must remain
        // unchanged while the archive is open.
        if (zip_source_t* source =
                zip().sourceBufferCreate(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error)) {
            // On success the archive takes over the source and zip_discard releases it. On failure
            // the source is still ours, hence the sourceFree call; freeing it in both cases would
            // release it twice.
            m_zip = zip().openFromSource(source, ZIP_RDONLY, &error);
            if (!m_zip)
                zip().sourceFree(source);
        }
        if (!m_zip)
            m_why = QString::fromUtf8(zip().errorText(&error));
        // Comes after the message has been copied into m_why, because the text belongs to error
        // and goes with it.
        zip().errorFini(&error);
    }
    // zip_discard closes the archive without writing anything back, and releases the source with
    // it.
    ~Archive() {
        if (m_zip)
            zip().discard(m_zip);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    const QString& why() const { return m_why; }
    // The part of that name (letter case aside, as the parts of a workbook are named), or -1.
    zip_int64_t locate(const QString& name) const {
        // An exact match is not required, so "XL/Workbook.xml" answers to "xl/workbook.xml". The
        // UTF-8 temporary lives until the call returns.
        return zip().nameLocate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
    }
    bool has(const QString& name) const { return locate(name) >= 0; }

    // Hands the part `name` to `take` a piece at a time, uncompressed, until it returns false; false (with
    // *why) when it cannot be read or is larger than MaxPartSize, whatever the container says of its size.
    template <typename Take> bool read(const QString& name, Take take, QString* why) const {
        const zip_int64_t index = locate(name);
        if (index < 0) {
            *why = damaged(QStringLiteral("it has no %1.").arg(name));
            return false;
        }
        zip_stat_t stat;
        zip().statInit(&stat);
        // A size recorded as too large is refused before anything is unpacked. One that is absent
        // or too low is caught by the running total in the loop below.
        if (zip().statIndex(m_zip, zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
            stat.size > zip_uint64_t(MaxPartSize)) {
            *why = tooLarge(name);
            return false;
        }
        zip_file_t* file = zip().fopenIndex(m_zip, zip_uint64_t(index), 0);
        if (!file) {
            *why = damaged(QStringLiteral("%1 cannot be read (%2).")
                               .arg(name, QString::fromUtf8(zip().archiveText(m_zip))));
            return false;
        }
        // One 64 KB buffer serves every round, so the view handed to take holds only during that
        // call; what take wants to keep it must copy.
        QByteArray piece(1 << 16, Qt::Uninitialized);
        qint64 total = 0;
        bool ok = true;
        while (true) {
            const zip_int64_t n = zip().fread(file, piece.data(), zip_uint64_t(piece.size()));
            if (n < 0) {
                *why = damaged(QStringLiteral("%1 cannot be read (%2).")
                                   .arg(name, QString::fromUtf8(zip().fileText(file))));
                ok = false;
                break;
            }
            if (n == 0)
                break;
            total += n;
            // Checked before the piece is handed on, so take receives at most MaxPartSize bytes in
            // all.
            if (total > MaxPartSize) {
                *why = tooLarge(name);
                ok = false;
                break;
            }
            // Stopping early is no failure here: ok stays true. A taker that stops because of a
            // fault has to remember that itself, as readXml does with failed.
            if (!take(QByteArrayView(piece.constData(), n)))
                break;
        }
        // Each way out of the loop is a break, so the part is closed here whether it was read
        // through, stopped or failed.
        zip().fclose(file);
        return ok;
    }
    // A small part whole (a few entries' worth: its type, say), at most `limit` bytes of it.
    QByteArray head(const QString& name, qsizetype limit) const {
        QByteArray bytes;
        QString why;
        read(
            name,
            [&](QByteArrayView piece) {
                // With a limit of 100, a first piece of 300 bytes adds 100 and ends the read;
                // after 60 bytes held, at most 40 more are added.
                bytes += piece.first(std::min(piece.size(), limit - bytes.size()));
                return bytes.size() < limit;
            },
            &why);
        return bytes;
    }

private:
    static QString tooLarge(const QString& name) {
        return QStringLiteral("the workbook's %1 is larger than %2 MB uncompressed.")
            .arg(name)
            .arg(MaxPartSize >> 20);
    }
    zip_t* m_zip = nullptr;
    QString m_why;
};

// The value of the attribute of that local name (whatever its namespace), null when there is none.
QString attribute(const QXmlStreamReader& xml, QLatin1StringView name) {
    // On a workbook's sheet element "r:id" therefore answers to "id". Where two attributes share a
    // local name, the first in the element wins.
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == name)
            return a.value().toString();
    return {};
}

// Reads the XML of the part `name` token by token, each handed to `token`. False (with *why) when the part
// cannot be read, is no well-formed XML, holds a document type declaration (whose entities are never
// expanded here) or `token` fails.
template <typename Token>
bool readXml(const Archive& archive, const QString& name, Token token, QString* why) {
    QXmlStreamReader xml;
    int depth = 0;
    bool rootSeen = false, done = false, failed = false;
    // Parses as far as the data fed so far reaches. True asks for the next piece; false ends the
    // reading, and done and failed tell why.
    auto run = [&] {
        while (true) {
            const QXmlStreamReader::TokenType type = xml.readNext();
            if (xml.hasError()) {
                // The reader reports this whenever its data runs out, even in the middle of a tag,
                // and carries on after the next addData. A part that is really cut short is
                // therefore noticed only by the depth test at the end.
                if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                    return true; // the next piece goes on
                *why = damaged(QStringLiteral("%1 is no XML (%2).").arg(name, xml.errorString()));
                failed = true;
                return false;
            }
            if (type == QXmlStreamReader::DTD) {
                *why = damaged(QStringLiteral("%1 holds a document type declaration.").arg(name));
                failed = true;
                return false;
            }
            if (type == QXmlStreamReader::StartElement) {
                ++depth;
                rootSeen = true;
            } else if (type == QXmlStreamReader::EndElement) {
                --depth;
            }
            // The token is handed over after depth has been updated. It gets every kind that
            // passes the tests above, so the lambdas must sort out starts, ends and text
            // themselves.
            const Step step = token(xml);
            if (step != Step::Go) {
                done = step == Step::Done;
                failed = step == Step::Fail;
                return false;
            }
            if (type == QXmlStreamReader::EndDocument)
                return false;
        }
    };
    if (!archive.read(
            name,
            [&](QByteArrayView piece) {
                // toByteArray makes a copy, which is needed because the reader may hold on to the
                // data after Archive::read has refilled its buffer.
                xml.addData(piece.toByteArray());
                return run();
            },
            why))
        return false;
    // Archive::read succeeds even when run stopped it over a fault; *why was already set where the
    // fault was met.
    if (failed)
        return false;
    // Open elements or a missing root mean that the data stopped short. A Done stop is exempt, as
    // it normally comes while outer elements are still open.
    if (!done && !(rootSeen && depth == 0)) {
        *why = damaged(QStringLiteral("%1 ends before its last element.").arg(name));
        return false;
    }
    return true;
}

// The first `limit` length units of a cell's text, a line break (CR LF, LF or CR) counting as one; whether
// it is longer.
bool clip(QString& text) {
    // With a limit of 3, "a", CR LF, "b", "c" makes four units: the LF is passed over, "c" is the
    // fourth, and the text is cut just before it. The cut never falls between a CR and its LF, as
    // an LF after a CR is not counted.
    qsizetype units = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && i > 0 && text[i - 1] == u'\r')
            continue;
        if (++units > decktable::MaxCellLength) {
            text.truncate(i);
            return true;
        }
    }
    return false;
}

// A cell's text as it is read, no longer than MaxCellText.
void append(QString& text, QStringView more) {
    // With a limit of 3 units, MaxCellText is 8: even if those 8 characters are all CR LF pairs
    // they make 4 units, so plain text cut here is still found too long by clip. Once the text is
    // full, further pieces add nothing.
    text += more.first(std::min(more.size(), std::max<qsizetype>(0, MaxCellText - text.size())));
}

// A rectangle of cells: rows as the sheet numbers them, columns from 0.
struct Range {
    // Both ends belong to the range: B2:C3 is top 2, left 1, bottom 3, right 2.
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The table of a sheet made as its cells are read, row by row: only cells that hold something and the empty
// ones before them in their rows are kept, within MaxCells and MaxCharacters.
class SheetTable {
public:
    // Calls run beginRow, then cell for its cells, then endRow, with rising row numbers; finish
    // searches the numbers by halving and depends on that order.
    void beginRow(int number) {
        m_number = number;
        m_row.clear();
        m_overlong.clear();
    }
    // The cell in the row being read: false (with *why) when the sheet holds too much.
    bool cell(int column, QString value, QString* why) {
        if (value.isEmpty())
            return true;
        // Clipped before it is counted and stored, so a cell costs at most its shortened length
        // against MaxCharacters.
        const bool overlong = clip(value);
        // A value for column 4 in a row of 2 cells adds 3: two empty ones and itself. The row is
        // resized before the bounds are checked, so callers must keep column below MaxColumns.
        if (column >= m_row.size()) {
            m_cells += column + 1 - m_row.size();
            m_row.resize(column + 1);
        }
        m_characters += value.size();
        m_row[column] = std::move(value);
        if (overlong)
            m_overlong.insert(column);
        return withinBounds(why);
    }
    // Ends the row being read, which the sheet gives `repeats` times.
    bool endRow(int repeats, QString* why) {
        // A row without content is dropped and costs nothing, however often it is repeated. The
        // line numbers kept for the other rows may therefore have gaps.
        if (m_row.isEmpty())
            return true;
        QList<int> overlong(m_overlong.begin(), m_overlong.end());
        std::sort(overlong.begin(), overlong.end());
        for (int k = 0; k < repeats; ++k) {
            // The first copy was counted by cell as it was filled. Each further one is counted and
            // checked before it is appended, so a large repeat stops at the bounds instead of
            // filling memory first.
            if (k > 0) {
                m_cells += m_row.size();
                for (const QString& c : std::as_const(m_row))
                    m_characters += c.size();
                if (!withinBounds(why))
                    return false;
            }
            // Taken before the row is appended, rows.size() is the index the row is about to get.
            for (const int c : overlong)
                m_table.overlong.append({int(m_table.rows.size()), c});
            m_table.rows.append(m_row);
            m_table.lines.append(m_number + k);
        }
        m_row.clear();
        return true;
    }
    bool merge(const Range& range, QString* why) {
        m_merges.append(range);
        // A range counts as a cell, which bounds the list of ranges by MaxCells even when they
        // cover nothing.
        ++m_cells;
        return withinBounds(why);
    }
    int lastRow() const { return m_table.lines.isEmpty() ? 0 : m_table.lines.constLast(); }

    // The table, every cell of a merged range (within the rows and columns the table has) reading as its
    // first cell.
    std::optional<decktable::Table> finish(QString* why) {
        // The widest row read sets the width; a merged range reaching further right is cut there
        // rather than widening the table.
        qsizetype width = 0;
        for (const QStringList& row : std::as_const(m_table.rows))
            width = std::max(width, row.size());
        QList<std::pair<int, int>> copiedLong; // long cells copied over a range (found once all are)
        for (const Range& range : std::as_const(m_merges)) {
            const auto lines = m_table.lines.cbegin();
            const qsizetype first = std::lower_bound(lines, m_table.lines.cend(), range.top) - lines;
            const qsizetype end = std::upper_bound(lines, m_table.lines.cend(), range.bottom) - lines;
            // The value sits in the range's first cell, so when that row was dropped or ends
            // before that column there is nothing to copy.
            if (first >= end || m_table.lines[first] != range.top || range.left >= m_table.rows[first].size())
                continue;
            // A copy is needed: the loop below resizes rows and writes cells, this very one among
            // them.
            const QString value = m_table.rows[first][range.left];
            if (value.isEmpty())
                continue;
            const bool overlong = !m_table.cellProblem(int(first), range.left).isEmpty();
            for (qsizetype r = first; r < end; ++r) {
                QStringList& row = m_table.rows[r];
                // For a table 4 columns wide, a range over columns 2 to 9 is filled in columns 2
                // and 3; shorter rows grow to reach them.
                const int right = int(std::min<qsizetype>(range.right, width - 1));
                for (int c = range.left; c <= right; ++c) {
                    if (c >= row.size())
                        row.resize(c + 1);
                    row[c] = value;
                    if (overlong)
                        copiedLong.append({int(r), c});
                    // Counted again for every cell written, even one that held something, so many
                    // overlapping ranges run into the bounds instead of working on without end.
                    // The check comes once per row.
                    ++m_cells;
                    m_characters += value.size();
                }
                if (!withinBounds(why))
                    return std::nullopt;
            }
        }
        m_table.overlong += copiedLong;
        // std::unique drops only equal neighbours, so the list has to be sorted first. Doubles do
        // occur: a range's long first cell is marked once by its own row and once by the copying.
        std::sort(m_table.overlong.begin(), m_table.overlong.end());
        m_table.overlong.erase(std::unique(m_table.overlong.begin(), m_table.overlong.end()),
                               m_table.overlong.end());
        m_table.numberedBySheet = true;
        // The table is moved out, so finish can be called just once and nothing may be added after
        // it.
        return std::move(m_table);
    }

private:
    bool withinBounds(QString* why) const {
        if (m_cells > MaxCells)
            *why = QStringLiteral("the sheet holds more than %1 cells.").arg(MaxCells);
        else if (m_characters > MaxCharacters)
            *why = QStringLiteral("the sheet holds more than %1 characters.").arg(MaxCharacters);
        else
            return true;
        return false;
    }

    decktable::Table m_table;
    QStringList m_row;
    QSet<int> m_overlong; // the long cells of the row being read
    int m_number = 0;
    QList<Range> m_merges;
    qint64 m_cells = 0, m_characters = 0;
};

// A whole number of an attribute, from 1 to `limit`: 1 when there is none; nullopt when it is no such number.
std::optional<int> count(QStringView text, int limit) {
    // A missing attribute means a single row, column or cell; "0", "-2" and "1.5" are refused, and
    // so is a number too large for an int.
    if (text.isNull())
        return 1;
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > limit)
        return std::nullopt;
    return n;
}

// A cell reference ("B3", "$B$3"): its column from 0 and its row from 1 (0 when it names none).
std::optional<std::pair<int, int>> cellReference(QStringView ref) {
    // Reads optional "$", letters, optional "$", digits, and must then be at the end. "B3" gives
    // column 1 and row 3, "B" gives row 0, while "3" and "B3x" are refused.
    qsizetype i = 0;
    auto skipDollar = [&] {
        if (i < ref.size() && ref[i] == u'$')
            ++i;
    };
    skipDollar();
    int column = 0, letters = 0;
    // isLetter accepts letters of any script; the test below 128 leaves A to Z in either case, for
    // which the arithmetic holds.
    for (; i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128; ++i, ++letters) {
        // Letters count in base 26 with digits from 1 to 26: "AB" is 1 * 26 + 2 = 28, returned as
        // 27. The bound is tested at each letter, so a long run of them cannot overflow the int.
        column = column * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (column > MaxColumns)
            return std::nullopt;
    }
    skipDollar();
    int row = 0;
    for (; i < ref.size() && ref[i] >= u'0' && ref[i] <= u'9'; ++i) {
        row = row * 10 + (ref[i].unicode() - u'0');
        if (row > MaxRows)
            return std::nullopt;
    }
    if (i != ref.size() || letters == 0)
        return std::nullopt;
    return std::pair{column - 1, row};
}

// Text of an Office Open XML string: "_x000D_" and the like stand for the character of that code ("_x005F_"
// for the underscore itself).
QString unescaped(const QString& text) {
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The whole mark is seven characters, from i to i + 6. "a_x000D_b" becomes "a", CR, "b"; a
        // mark that lacks its closing underscore is kept as ordinary text.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const uint code = QStringView(text).sliced(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                // The loop's own step then passes the closing underscore, which therefore cannot
                // open another mark: "_x005F_x000D_" gives the plain text "_x000D_", not a CR.
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The stored "1" or "true" becomes "True" and "0" or "false" becomes "False"; anything else comes
// back trimmed but otherwise as it was.
QString truthValue(QStringView text) {
    const QString t = text.trimmed().toString();
    if (t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("True");
    if (t == QLatin1String("0") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("False");
    return t;
}

QString sheetNotFound(const QString& sheet, const QStringList& names) {
    return QStringLiteral("the workbook has no sheet named '%1' (its sheets: %2).")
        .arg(sheet, names.join(QStringLiteral(", ")));
}

// ----- Office Open XML -----

// The part a relationship's target names, from the folder of the part it belongs to.
QString partPath(const QString& folder, const QString& target) {
    // From the folder "xl", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml" and
    // "../a.xml" gives "a.xml". A leading "/" starts from the container's root, and a ".." at the
    // root is passed over.
    QStringList parts = target.startsWith(u'/') ? QStringList() : folder.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : target.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (part != QLatin1String(".")) {
            parts.append(part);
        }
    }
    return parts.join(u'/');
}

struct Relationship {
    QString type;
    QString target; // the part's path in the container
};

// The relationships of the part `part` (its "_rels/NAME.rels"), by id.
std::optional<QHash<QString, Relationship>> relationships(const Archive& archive, const QString& part,
                                                          QString* why) {
    // "xl/workbook.xml" leads to "xl/_rels/workbook.xml.rels". An empty part name stands for the
    // package itself and leads to "_rels/.rels".
    const qsizetype cut = part.lastIndexOf(u'/');
    const QString folder = cut < 0 ? QString() : part.first(cut);
    const QString rels = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") +
                         part.sliced(cut + 1) + QStringLiteral(".rels");
    QHash<QString, Relationship> found;
    // Having no relationships is no fault: the empty result lets the caller go on with its
    // default, whereas nullopt means that the part could not be read.
    if (!archive.has(rels))
        return found;
    const bool ok = readXml(
        archive, rels,
        [&](QXmlStreamReader& xml) {
            // External targets lie outside the container and would make no sense as part paths, so
            // they are left out before partPath sees them.
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship") &&
                attribute(xml, QLatin1String("TargetMode")) != QLatin1String("External")) {
                found.insert(attribute(xml, QLatin1String("Id")),
                             {attribute(xml, QLatin1String("Type")),
                              partPath(folder, attribute(xml, QLatin1String("Target")))});
                if (found.size() > 100000) {
                    *why = damaged(QStringLiteral("%1 holds too many relationships.").arg(rels));
                    return Step::Fail;
                }
            }
            return Step::Go;
        },
        why);
    if (!ok)
        return std::nullopt;
    return found;
}

// Cells name these strings by position, so one entry is appended for each si element, empty ones
// included; leaving one out would shift all that follow.
std::optional<QStringList> sharedStrings(const Archive& archive, const QString& part, QString* why) {
    QStringList strings;
    QString current;
    qint64 characters = 0;
    bool inString = false, inText = false;
    int phonetic = 0;
    const bool ok = readXml(
        archive, part,
        [&](QXmlStreamReader& xml) {
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("si")) {
                    inString = true;
                    current.clear();
                } else if (xml.name() == QLatin1String("rPh")) {
                    ++phonetic;
                } else if (xml.name() == QLatin1String("t")) {
                    // A string may be split into several formatted runs, each with its own t,
                    // whose texts are joined in current. The t inside an rPh is a reading aid for
                    // the text and is left out.
                    inText = inString && phonetic == 0;
                }
            } else if (xml.isEndElement()) {
                if (xml.name() == QLatin1String("si")) {
                    inString = false;
                    // Done on the joined text, so that a mark is decoded once and its result is
                    // not looked at again.
                    strings.append(unescaped(current));
                    characters += current.size();
                    if (strings.size() > MaxCells || characters > MaxCharacters) {
                        *why = QStringLiteral("the workbook holds more strings than a deck can use.");
                        return Step::Fail;
                    }
                } else if (xml.name() == QLatin1String("rPh")) {
                    --phonetic;
                } else if (xml.name() == QLatin1String("t")) {
                    inText = false;
                }
            } else if (xml.isCharacters() && inText) {
                append(current, xml.text());
            }
            return Step::Go;
        },
        why);
    if (!ok)
        return std::nullopt;
    return strings;
}

// Walks the sheet's elements with a flag for each level it is inside. A cell's text gathers in
// value and is interpreted only at the end of the cell, when its type and whole text are known.
std::optional<decktable::Table> xlsxSheet(const Archive& archive, const QString& part,
                                          const QStringList& strings, QString* why) {
    SheetTable table;
    bool inData = false, inRow = false, inCell = false, inValue = false, inInline = false, inText = false;
    int phonetic = 0, row = 0, column = 0, cellColumn = 0;
    QString type, value;
    auto fail = [&](const QString& text) {
        *why = damaged(text);
        return Step::Fail;
    };
    const bool ok = readXml(
        archive, part,
        [&](QXmlStreamReader& xml) {
            const QStringView name = xml.name();
            if (xml.isStartElement()) {
                if (name == QLatin1String("sheetData")) {
                    inData = true;
                } else if (inData && name == QLatin1String("row")) {
                    const QString r = attribute(xml, QLatin1String("r"));
                    // A row without a number follows the one before it, so after row 4 it is row
                    // 5.
                    int number = row + 1;
                    if (!r.isNull()) {
                        bool isNumber = false;
                        number = r.trimmed().toInt(&isNumber);
                        if (!isNumber || number < 1 || number > MaxRows)
                            return fail(QStringLiteral("a row is numbered %1.").arg(r));
                    }
                    // Rows have to rise strictly: a repeated or earlier number would break the
                    // ascending order that SheetTable::finish searches.
                    if (number <= row)
                        return fail(QStringLiteral("row %1 comes after row %2.").arg(number).arg(row));
                    row = number;
                    column = 0;
                    inRow = true;
                    table.beginRow(row);
                } else if (inRow && name == QLatin1String("c")) {
                    const QString r = attribute(xml, QLatin1String("r"));
                    // A cell without a reference takes the column after the previous cell.
                    cellColumn = column;
                    if (!r.isNull()) {
                        const auto ref = cellReference(r);
                        // In row 3, "B3" gives column 1 and "B4" is refused; a reference with no
                        // row, "B", is accepted.
                        if (!ref || (ref->second != 0 && ref->second != row))
                            return fail(QStringLiteral("a cell of row %1 is named %2.").arg(row).arg(r));
                        cellColumn = ref->first;
                    }
                    // cellReference keeps its own results below the limit, so this catches the
                    // cells without a reference that follow on from the last column.
                    if (cellColumn >= MaxColumns)
                        return fail(
                            QStringLiteral("row %1 has more than %2 columns.").arg(row).arg(MaxColumns));
                    type = attribute(xml, QLatin1String("t"));
                    value.clear();
                    inCell = true;
                } else if (inCell && name == QLatin1String("v")) {
                    inValue = true;
                } else if (inCell && name == QLatin1String("is")) {
                    inInline = true;
                } else if (inInline && name == QLatin1String("rPh")) {
                    ++phonetic;
                } else if (inInline && name == QLatin1String("t")) {
                    inText = phonetic == 0;
                } else if (name == QLatin1String("mergeCell")) {
                    // A range may be given from either pair of corners, hence the min and max:
                    // "C3:B2" becomes top 2, left 1, bottom 3, right 2. A reference that does not
                    // name two full cells is passed over without failing the sheet.
                    const QStringList corners = attribute(xml, QLatin1String("ref")).split(u':');
                    const auto from = cellReference(corners.value(0));
                    const auto to = cellReference(corners.value(1));
                    if (corners.size() == 2 && from && to && from->second > 0 && to->second > 0 &&
                        !table.merge({std::min(from->second, to->second), std::min(from->first, to->first),
                                      std::max(from->second, to->second), std::max(from->first, to->first)},
                                     why))
                        return Step::Fail;
                }
            } else if (xml.isEndElement()) {
                if (name == QLatin1String("sheetData")) {
                    inData = false;
                } else if (inRow && !inCell && name == QLatin1String("row")) {
                    inRow = false;
                    if (!table.endRow(1, why))
                        return Step::Fail;
                } else if (inCell && name == QLatin1String("c")) {
                    // All the flags are cleared at once, so nothing open inside one cell can let
                    // text into the next.
                    inCell = inValue = inInline = inText = false;
                    QString shown;
                    if (type == QLatin1String("s")) {
                        bool isNumber = false;
                        const int index = value.trimmed().toInt(&isNumber);
                        // An empty index gives an empty cell; any other must lie within the
                        // strings read, which makes the lookup below valid.
                        if (!value.trimmed().isEmpty() && (!isNumber || index < 0 || index >= strings.size()))
                            return fail(QStringLiteral("cell %1 of row %2 names a string the workbook lacks.")
                                            .arg(cellColumn + 1)
                                            .arg(row));
                        shown = value.trimmed().isEmpty() ? QString() : strings[index];
                    } else if (type == QLatin1String("inlineStr")) {
                        shown = unescaped(value);
                    } else if (type == QLatin1String("b")) {
                        shown = truthValue(value);
                    } else if (type.isEmpty() || type == QLatin1String("n")) {
                        shown = shownNumber(value);
                    } else {
                        shown = value; // a formula's text, an error, a date as written
                    }
                    // Counted from the cell's own column, so that after D3 an unnamed cell is in
                    // column 4, which is E.
                    column = cellColumn + 1;
                    if (!table.cell(cellColumn, shown, why))
                        return Step::Fail;
                } else if (name == QLatin1String("v")) {
                    inValue = false;
                } else if (name == QLatin1String("is")) {
                    inInline = false;
                } else if (inInline && name == QLatin1String("rPh")) {
                    --phonetic;
                } else if (name == QLatin1String("t")) {
                    inText = false;
                }
            } else if (xml.isCharacters() && (inValue || inText)) {
                // value collects from both v and the t of an inline string. A formula in an f
                // element sets neither flag, so only its stored result is read, never the formula.
                append(value, xml.text());
            }
            return Step::Go;
        },
        why);
    if (!ok)
        return std::nullopt;
    return table.finish(why);
}

decktable::Table xlsx(const Archive& archive, const QString& sheet) {
    decktable::Table refused;
    QString why;
    auto refuse = [&](const QString& text) {
        refused.refused = text;
        return refused;
    };
    // The workbook's main part, as the package's relationships name it.
    QString main = QStringLiteral("xl/workbook.xml");
    // A package that names no main part leaves the usual path in main; the has() test below
    // settles whether it is there.
    const auto top = relationships(archive, QString(), &why);
    if (!top)
        return refuse(why);
    // Only the end of the type is compared, since the strict and transitional forms of the format
    // put different text before it.
    for (const Relationship& r : *top)
        if (r.type.endsWith(QLatin1String("/officeDocument")))
            main = r.target;
    if (!archive.has(main))
        return refuse(QStringLiteral("the file is a zip archive, not an .xlsx or .ods workbook."));
    const auto links = relationships(archive, main, &why);
    if (!links)
        return refuse(why);
    struct Sheet {
        QString name, id;
        bool hidden = false;
    };
    QList<Sheet> sheets;
    if (!readXml(
            archive, main,
            [&](QXmlStreamReader& xml) {
                if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
                    const QString state = attribute(xml, QLatin1String("state"));
                    sheets.append({attribute(xml, QLatin1String("name")), attribute(xml, QLatin1String("id")),
                                   state == QLatin1String("hidden") || state == QLatin1String("veryHidden")});
                    if (sheets.size() > 100000) {
                        why = damaged(QStringLiteral("it names too many sheets."));
                        return Step::Fail;
                    }
                }
                // The sheet list is all that is needed here, so the rest of the part is neither
                // read nor checked.
                return xml.isEndElement() && xml.name() == QLatin1String("sheets") ? Step::Done : Step::Go;
            },
            &why))
        return refuse(why);
    // Only worksheets hold cells (a chart sheet holds none).
    QStringList names;
    // Points into sheets, which must not be changed from here on.
    const Sheet* chosen = nullptr;
    for (const Sheet& s : std::as_const(sheets)) {
        // An id without a relationship gives an empty one, whose type fails the test, so the sheet
        // is passed over.
        const Relationship link = links->value(s.id);
        if (!link.type.endsWith(QLatin1String("/worksheet")))
            continue;
        names.append(s.name);
        // Without a name the first visible worksheet is taken. A sheet asked for by name is taken
        // even when hidden, with letter case ignored.
        if (!chosen && (sheet.isEmpty() ? !s.hidden : s.name.compare(sheet, Qt::CaseInsensitive) == 0))
            chosen = &s;
    }
    if (!chosen)
        return refuse(sheet.isEmpty() ? QStringLiteral("the workbook has no sheet.")
                                      : sheetNotFound(sheet, names));
    const QString part = links->value(chosen->id).target;
    if (!archive.has(part))
        return refuse(damaged(QStringLiteral("it has no %1.").arg(part)));
    QStringList strings;
    // The shared strings must be read before the sheet, whose cells refer to them by index. A
    // workbook may have none; strings is then empty, and any cell that names one fails.
    for (const Relationship& r : *links) {
        if (r.type.endsWith(QLatin1String("/sharedStrings")) && archive.has(r.target)) {
            const auto read = sharedStrings(archive, r.target, &why);
            if (!read)
                return refuse(why);
            strings = *read;
        }
    }
    const auto table = xlsxSheet(archive, part, strings, &why);
    return table ? *table : refuse(why);
}

// ----- OpenDocument -----

decktable::Table ods(const Archive& archive, const QString& sheet) {
    decktable::Table refused;
    QString why;
    SheetTable table;
    QStringList names;
    // Filled while the styles are read, which come before the tables in content.xml, so the set is
    // ready when the first table starts.
    QSet<QString> hiddenStyles; // the table styles that hide their table
    QString styleName;
    bool inTable = false, chosen = false, inCell = false;
    // The element that starts the skipping sets this to 1; starts inside it add one and ends take
    // one away, so it returns to 0 exactly when that element closes.
    int ignored = 0; // depth inside what a cell's text leaves out (a comment, a table in the cell)
    int row = 0, column = 0, rowRepeats = 1, cellRepeats = 1, paragraphs = 0, inParagraph = 0;
    Range spanned;
    QString text, type, stored;
    bool covered = false;
    const bool ok = readXml(
        archive, QStringLiteral("content.xml"),
        [&](QXmlStreamReader& xml) {
            const QStringView name = xml.name();
            if (xml.isStartElement()) {
                if (ignored > 0) {
                    ++ignored;
                    return Step::Go;
                }
                if (name == QLatin1String("style")) {
                    styleName = attribute(xml, QLatin1String("name"));
                } else if (name == QLatin1String("table-properties") &&
                           attribute(xml, QLatin1String("display")) == QLatin1String("false")) {
                    hiddenStyles.insert(styleName);
                } else if (name == QLatin1String("table") && inCell) {
                    // Has to be tested before the ordinary table branch, or a table inside a cell
                    // would be listed among the sheets.
                    ignored = 1;
                } else if (name == QLatin1String("table")) {
                    const QString tableName = attribute(xml, QLatin1String("name"));
                    // The reading stops at the end of the chosen table, so the list is complete
                    // just when no table matched, which is when sheetNotFound needs it.
                    names.append(tableName);
                    const bool hidden = hiddenStyles.contains(attribute(xml, QLatin1String("style-name")));
                    if (!chosen &&
                        (sheet.isEmpty() ? !hidden : tableName.compare(sheet, Qt::CaseInsensitive) == 0)) {
                        chosen = inTable = true;
                        row = 0;
                    }
                } else if (inTable && name == QLatin1String("table-row")) {
                    const auto repeats =
                        count(attribute(xml, QLatin1String("number-rows-repeated")), MaxRows);
                    if (!repeats) {
                        why = damaged(QStringLiteral("a row is repeated %1 times.")
                                          .arg(attribute(xml, QLatin1String("number-rows-repeated"))));
                        return Step::Fail;
                    }
                    rowRepeats = *repeats;
                    column = 0;
                    // row counts the rows already behind, while SheetTable numbers them from 1.
                    table.beginRow(row + 1);
                } else if (inTable && (name == QLatin1String("table-cell") ||
                                       name == QLatin1String("covered-table-cell"))) {
                    covered = name == QLatin1String("covered-table-cell");
                    const auto repeats =
                        count(attribute(xml, QLatin1String("number-columns-repeated")), MaxColumns);
                    const auto across =
                        count(attribute(xml, QLatin1String("number-columns-spanned")), MaxColumns);
                    const auto down = count(attribute(xml, QLatin1String("number-rows-spanned")), MaxRows);
                    if (!repeats || !across || !down) {
                        why =
                            damaged(QStringLiteral("a cell of row %1 is repeated or spanned past the sheet.")
                                        .arg(row + 1));
                        return Step::Fail;
                    }
                    cellRepeats = *repeats;
                    // With 4 rows behind and column 1, a cell spanning 2 rows and 3 columns gives
                    // top 5, left 1, bottom 6, right 3. An unspanned cell gives a range of one
                    // cell, which is not merged later.
                    spanned = {row + 1, column, row + *down, column + *across - 1};
                    type = attribute(xml, QLatin1String("value-type"));
                    stored = type == QLatin1String("boolean") ? attribute(xml, QLatin1String("boolean-value"))
                             : type == QLatin1String("date")  ? attribute(xml, QLatin1String("date-value"))
                             : type == QLatin1String("time")  ? attribute(xml, QLatin1String("time-value"))
                                                              : attribute(xml, QLatin1String("value"));
                    text.clear();
                    paragraphs = inParagraph = 0;
                    inCell = true;
                } else if (inCell) {
                    if (name == QLatin1String("annotation") || name == QLatin1String("note")) {
                        ignored = 1;
                    } else if (name == QLatin1String("p") || name == QLatin1String("h")) {
                        // The break goes before every paragraph but the first, so the text neither
                        // begins nor ends with an added one.
                        if (paragraphs++ > 0)
                            append(text, u"\n");
                        ++inParagraph;
                    } else if (name == QLatin1String("s")) {
                        bool isNumber = false;
                        const int blanks = attribute(xml, QLatin1String("c")).toInt(&isNumber);
                        // The count is held to MaxCellText before the string is made, so a huge
                        // one cannot claim memory; a missing or unreadable count means one blank.
                        append(text,
                               QString(isNumber ? std::clamp<qsizetype>(blanks, 1, MaxCellText) : 1, u' '));
                    } else if (name == QLatin1String("tab")) {
                        append(text, u"\t");
                    } else if (name == QLatin1String("line-break")) {
                        append(text, u"\n");
                    }
                }
            } else if (xml.isEndElement()) {
                if (ignored > 0) {
                    --ignored;
                    return Step::Go;
                }
                if (inTable && name == QLatin1String("table")) {
                    // Ends of tables nested in cells do not come here, as the skipping above has
                    // swallowed them; this is the end of the chosen sheet.
                    return Step::Done;
                } else if (inCell && (name == QLatin1String("p") || name == QLatin1String("h"))) {
                    --inParagraph;
                } else if (inCell && (name == QLatin1String("table-cell") ||
                                      name == QLatin1String("covered-table-cell"))) {
                    inCell = false;
                    QString shown;
                    if (covered)
                        shown.clear(); // its own text is hidden under the range's first cell
                    else if (type == QLatin1String("float") || type == QLatin1String("percentage") ||
                             type == QLatin1String("currency"))
                        shown = stored.isNull() ? text : shownNumber(stored);
                    else if (type == QLatin1String("boolean"))
                        shown = stored.isNull() ? text : truthValue(stored);
                    else if (type == QLatin1String("date") || type == QLatin1String("time"))
                        shown = stored.isNull() ? text : stored;
                    else
                        shown = text;
                    // Empty cells bypass the table and merely move column on. A range whose first
                    // cell is empty is not recorded either, since it has nothing to copy.
                    if (!shown.isEmpty()) {
                        if (column + cellRepeats > MaxColumns) {
                            why = damaged(QStringLiteral("row %1 has more than %2 columns.")
                                              .arg(row + 1)
                                              .arg(MaxColumns));
                            return Step::Fail;
                        }
                        // A cell at column 2 repeated 3 times fills columns 2, 3 and 4.
                        for (int k = 0; k < cellRepeats; ++k)
                            if (!table.cell(column + k, shown, &why))
                                return Step::Fail;
                        if ((spanned.bottom > spanned.top || spanned.right > spanned.left) &&
                            !table.merge(spanned, &why))
                            return Step::Fail;
                    }
                    // Empty filler may be repeated past the sheet's width, so the column stops at
                    // MaxColumns; a filled cell beyond that point is refused above.
                    column = int(std::min<qint64>(qint64(column) + cellRepeats, MaxColumns));
                } else if (inTable && !inCell && name == QLatin1String("table-row")) {
                    // A repeat is cut to the rows left: with 10 rows remaining, 500 repeats give
                    // 10. Further rows are left out without failing the sheet, as trailing empty
                    // rows are often repeated to its end.
                    if (row + 1 <= MaxRows && !table.endRow(std::min(rowRepeats, MaxRows - row), &why))
                        return Step::Fail;
                    row = std::min(row + rowRepeats, MaxRows);
                }
            } else if (xml.isCharacters() && inCell && ignored == 0 && inParagraph > 0) {
                // Text counts only inside a paragraph or heading, so the indentation between a
                // cell's elements does not reach its text.
                append(text, xml.text());
            }
            return Step::Go;
        },
        &why);
    if (!ok) {
        refused.refused = why;
        return refused;
    }
    if (!chosen) {
        refused.refused =
            sheet.isEmpty() ? QStringLiteral("the workbook has no sheet.") : sheetNotFound(sheet, names);
        return refused;
    }
    const auto finished = table.finish(&why);
    if (!finished) {
        refused.refused = why;
        return refused;
    }
    return *finished;
}

} // namespace

bool isZip(const QByteArray& bytes) {
    // The first mark opens the header of a stored part. The second opens the closing record, with
    // which an archive without any parts begins.
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

decktable::Table readWorkbook(const QByteArray& bytes, const QString& sheet) {
    // Comes before the Archive is made, since every use of libzip there goes through pointers that
    // are set only when loading succeeded.
    if (!zip().loaded()) {
        decktable::Table t;
        t.refused = QStringLiteral("workbooks cannot be read: %1.").arg(zip().why());
        return t;
    }
    const Archive archive(bytes);
    if (!archive.isOpen()) {
        decktable::Table t;
        t.refused = QStringLiteral("the file is no workbook: its zip container cannot be read (%1).")
                        .arg(archive.why());
        return t;
    }
    // Either part marks an OpenDocument file; everything else is tried as Office Open XML, where
    // xlsx itself refuses an archive that lacks the main part.
    if (archive.has(QStringLiteral("mimetype")) || archive.has(QStringLiteral("content.xml"))) {
        const QByteArray type = archive.head(QStringLiteral("mimetype"), 100).trimmed();
        // An empty type, as when content.xml is there without a mimetype part, is still tried as a
        // spreadsheet. Any other type is refused, including that of a spreadsheet template.
        if (type.isEmpty() || type == "application/vnd.oasis.opendocument.spreadsheet")
            return ods(archive, sheet);
        decktable::Table t;
        t.refused = QStringLiteral("the file is an OpenDocument file but no spreadsheet (%1).")
                        .arg(QString::fromLatin1(type));
        return t;
    }
    return xlsx(archive, sheet);
}

QString shownNumber(const QString& stored) {
    bool ok = false;
    const double value = stored.trimmed().toDouble(&ok);
    // Text that is no finite number is returned exactly as stored, blanks included.
    if (!ok || !std::isfinite(value))
        return stored;
    // Also catches "-0" and "0.00", so that no sign or decimals of a zero are shown.
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits hide the rounding of binary fractions: "0.30000000000000004"
    // becomes "0.3" and "1E3" becomes "1000". From 1e15 upwards the 'g' form turns to an exponent,
    // as in "1e+15".
    return QString::number(value, 'g', 15);
}

} // namespace kvr::workbook
