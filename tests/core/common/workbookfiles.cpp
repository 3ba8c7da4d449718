/*
 * Builds complete spreadsheet files in memory and returns their bytes, without touching the disk.
 * The two workbook builders wrap the caller's XML fragments in the parts their format needs,
 * collect these as (name, bytes) pairs in archive order, and hand the list to zipOf. Fragments and
 * sheet names go in as they are, so the caller must already have escaped them. A libzip failure
 * while the archive is opened, filled or closed prints the reason and aborts the program.
 */
#include "core/common/workbookfiles.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>

namespace testsupport {

QByteArray zipOf(const QList<QPair<QString, QByteArray>>& entries, const QStringList& stored) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Opening the archive hands this reference to libzip, and zip_close drops it; the extra one
    // keeps the buffer alive to be read back afterwards.
    zip_source_keep(buffer);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!zip) {
        std::fprintf(stderr, "zipOf: %s\n", zip_error_strerror(&error));
        std::abort();
    }
    for (const auto& [name, bytes] : entries) {
        // The last argument 0 leaves the bytes with the caller: libzip keeps only a pointer and
        // reads it in zip_close, so `entries` must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(zip, name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            std::fprintf(stderr, "zipOf: %s\n", zip_strerror(zip));
            std::abort();
        }
        // Entries not named here keep libzip's default compression; a name in `stored` that
        // matches no entry has no effect.
        if (stored.contains(name))
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    // The archive is written into the buffer only here, so reading it back must come after this
    // call.
    if (zip_close(zip) != 0) {
        std::fprintf(stderr, "zipOf: %s\n", zip_strerror(zip));
        std::abort();
    }
    QByteArray result;
    if (zip_source_open(buffer) == 0) {
        char piece[65536];
        zip_int64_t n = 0;
        while ((n = zip_source_read(buffer, piece, sizeof piece)) > 0)
            result.append(piece, qsizetype(n));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return result;
}

QByteArray xlsxOf(const QList<QPair<QString, QByteArray>>& sheets, const QList<QByteArray>& strings,
                  const QStringList& hidden) {
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    using Entry = QPair<QString, QByteArray>;
    QList<Entry> entries;
    entries.append(Entry{"[Content_Types].xml",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"});
    entries.append(
        Entry{"_rels/.rels", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                             "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                             "<Relationship Id=\"rId1\" Type=\"" +
                                 rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"});
    // `book` and `links` grow side by side in the loop and stay unclosed until their entries are
    // appended.
    QByteArray book = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + main +
                      "\" xmlns:r=\"" + rel + "\"><sheets>";
    QByteArray links = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (int i = 0; i < sheets.size(); ++i) {
        // One number ties a sheet's three places together: for i = 1, the workbook names rId2, the
        // relationship rId2 points to worksheets/sheet2.xml (relative to xl/), and the entry is
        // xl/worksheets/sheet2.xml.
        const QByteArray n = QByteArray::number(i + 1);
        book += "<sheet name=\"" + sheets[i].first.toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" + n +
                "\"" + (hidden.contains(sheets[i].first) ? " state=\"hidden\"" : "") + "/>";
        links += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel +
                 "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        entries.append(Entry{QString::fromLatin1("xl/worksheets/sheet" + n + ".xml"),
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"" + main +
                                 "\" xmlns:r=\"" + rel + "\">" + sheets[i].second + "</worksheet>"});
    }
    // The letter keeps this id apart from the sheets' numbered ones.
    links += "<Relationship Id=\"rIdS\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    entries.append(Entry{"xl/workbook.xml", book + "</sheets></workbook>"});
    entries.append(Entry{"xl/_rels/workbook.xml.rels", links + "</Relationships>"});
    QByteArray shared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + main + "\" count=\"" +
                        QByteArray::number(strings.size()) + "\">";
    // Order matters: cells refer to a shared string by its position, counted from 0.
    for (const QByteArray& s : strings)
        shared += "<si>" + s + "</si>";
    entries.append(Entry{"xl/sharedStrings.xml", shared + "</sst>"});
    return zipOf(entries);
}

QByteArray odsOf(const QByteArray& tables, const QByteArray& styles) {
    // Only the prefixes office, style, text and table are declared here; a fragment that uses
    // another must declare it itself.
    const QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" office:version=\"1.3\">"
        "<office:automatic-styles>" +
        styles + "</office:automatic-styles><office:body><office:spreadsheet>" + tables +
        "</office:spreadsheet></office:body></office:document-content>";
    // OpenDocument wants the mimetype entry first and uncompressed, so that a reader can tell the
    // type from the file's first bytes.
    return zipOf(
        {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
         {"META-INF/manifest.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
                                   "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"/>"},
         {"content.xml", content}},
        {"mimetype"});
}

} // namespace testsupport
