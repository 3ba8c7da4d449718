#include "core/platform/pictures/metafile.h"

#include "core/platform/drawing/fonts.h"
#include "core/platform/ini/profile.h"
#include "core/platform/pictures/imagereading.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <memory>
#include <unordered_map>

// libwmf last: its headers define short macros (U16, S32, ...).
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>

namespace kvr::metafile {

namespace {

// libwmf's interpreter, loaded when the first metafile is read rather than at every start of the program:
// most cards have none.
class InterpreterLibrary {
public:
    static const InterpreterLibrary& instance() {
        static const InterpreterLibrary library;
        return library;
    }
    bool loaded() const { return m_handle != nullptr; }
    const QString& why() const { return m_why; }

    decltype(&::wmf_lite_create) liteCreate = nullptr;
    decltype(&::wmf_lite_destroy) liteDestroy = nullptr;
    decltype(&::wmf_mem_open) memOpen = nullptr;
    decltype(&::wmf_mem_close) memClose = nullptr;
    decltype(&::wmf_malloc) allocate = nullptr;
    decltype(&::wmf_scan) scan = nullptr;
    decltype(&::wmf_display_size) displaySize = nullptr;
    decltype(&::wmf_play) play = nullptr;

private:
    InterpreterLibrary() {
        m_handle = ::dlopen(KVR_WMFLITE_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            m_why = QString::fromLocal8Bit(::dlerror());
        } else if (!(resolve(liteCreate, "wmf_lite_create") && resolve(liteDestroy, "wmf_lite_destroy") &&
                     resolve(memOpen, "wmf_mem_open") && resolve(memClose, "wmf_mem_close") &&
                     resolve(allocate, "wmf_malloc") && resolve(scan, "wmf_scan") &&
                     resolve(displaySize, "wmf_display_size") && resolve(play, "wmf_play"))) {
            ::dlclose(m_handle);
            m_handle = nullptr;
        }
        if (!m_handle)
            qWarning("Windows metafiles cannot be read: %s", qPrintable(m_why));
    }
    template <typename Function> bool resolve(Function& function, const char* name) {
        function = reinterpret_cast<Function>(::dlsym(m_handle, name));
        if (!function)
            m_why =
                QStringLiteral("%1 has no %2").arg(QStringLiteral(KVR_WMFLITE_SONAME), QLatin1String(name));
        return function != nullptr;
    }

    void* m_handle = nullptr; // kept loaded until the program ends
    QString m_why;
};

const InterpreterLibrary& wmf() {
    return InterpreterLibrary::instance();
}

constexpr quint32 PlaceableKey = 0x9AC6CDD7u;
constexpr int PlaceableHeaderBytes = 22;
constexpr quint16 SetWindowOrg = 0x020B;
constexpr quint16 SetWindowExt = 0x020C;

quint16 u16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
qint16 s16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<qint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

QColor colour(const wmfRGB& c) {
    return QColor(c.r, c.g, c.b);
}

QString text(const char* bytes) {
    return bytes ? profile::decode(QByteArray(bytes)) : QString();
}

// The face, weight and style a metafile font asks for (its size is set where it is drawn).
QFont fontFor(const wmfFont* f) {
    QFont font(f && f->lfFaceName && *f->lfFaceName ? text(f->lfFaceName)
                                                    : QStringLiteral("Times New Roman"));
    if (!f)
        return font;
    font.setWeight(QFont::Weight(qBound(1, f->lfWeight ? int(f->lfWeight) : 400, 1000)));
    font.setItalic(f->lfItalic);
    font.setUnderline(f->lfUnderline);
    font.setStrikeOut(f->lfStrikeOut);
    return font;
}

// The interpreter lays out aligned text with this: the width of the text at a size of 1 point, in points.
float stringWidth(wmfAPI*, wmfFont* f, char* bytes) {
    constexpr int Size = 1000;
    QFont font = fontFor(f);
    font.setPixelSize(Size);
    return float(QFontMetricsF(font).horizontalAdvance(text(bytes)) / Size);
}

// How the desktop's raster operations combine what is drawn with the page, as Qt names them.
struct RasterOp {
    quint32 op;
    QPainter::CompositionMode mode;
};
constexpr RasterOp PenOps[] = {
    {R2_BLACK, QPainter::RasterOp_ClearDestination},
    {R2_NOTMERGEPEN, QPainter::RasterOp_NotSourceAndNotDestination},
    {R2_MASKNOTPEN, QPainter::RasterOp_NotSourceAndDestination},
    {R2_NOTCOPYPEN, QPainter::RasterOp_NotSource},
    {R2_MASKPENNOT, QPainter::RasterOp_SourceAndNotDestination},
    {R2_NOT, QPainter::RasterOp_NotDestination},
    {R2_XORPEN, QPainter::RasterOp_SourceXorDestination},
    {R2_NOTMASKPEN, QPainter::RasterOp_NotSourceOrNotDestination},
    {R2_MASKPEN, QPainter::RasterOp_SourceAndDestination},
    {R2_NOTXORPEN, QPainter::RasterOp_NotSourceXorDestination},
    {R2_MERGENOTPEN, QPainter::RasterOp_NotSourceOrDestination},
    {R2_MERGEPENNOT, QPainter::RasterOp_SourceOrNotDestination},
    {R2_MERGEPEN, QPainter::RasterOp_SourceOrDestination},
    {R2_WHITE, QPainter::RasterOp_SetDestination},
};
constexpr RasterOp BitmapOps[] = {
    {SRCPAINT, QPainter::RasterOp_SourceOrDestination},
    {SRCAND, QPainter::RasterOp_SourceAndDestination},
    {SRCINVERT, QPainter::RasterOp_SourceXorDestination},
    {SRCERASE, QPainter::RasterOp_SourceAndNotDestination},
    {NOTSRCCOPY, QPainter::RasterOp_NotSource},
    {NOTSRCERASE, QPainter::RasterOp_NotSourceAndNotDestination},
    {MERGEPAINT, QPainter::RasterOp_NotSourceOrDestination},
};
// Any other operation copies (R2_COPYPEN, SRCCOPY, and those Qt has no equal for).
template <std::size_t N> QPainter::CompositionMode modeOf(const RasterOp (&ops)[N], quint32 op) {
    for (const RasterOp& r : ops)
        if (r.op == op)
            return r.mode;
    return QPainter::CompositionMode_SourceOver;
}

constexpr Qt::BrushStyle Hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                      Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};

// A bitmap file around a device-independent bitmap as a metafile holds it (header, colours, bits).
QByteArray bitmapFile(const unsigned char* dib, long length) {
    if (!dib || length < 12)
        return {};
    const QByteArray info(reinterpret_cast<const char*>(dib), length);
    const quint32 headerBytes = u32(info, 0);
    qint64 palette = 0;
    if (headerBytes == 12) {
        const int bits = u16(info, 10);
        palette = bits <= 8 ? 3 << bits : 0;
    } else if (headerBytes >= 40 && headerBytes <= quint32(length)) {
        const int bits = u16(info, 14);
        const quint32 compression = u32(info, 16);
        const quint32 used = u32(info, 32);
        palette = 4 * qint64(used ? used : (bits <= 8 ? 1u << bits : 0u));
        if (headerBytes == 40 && (compression == 3 || compression == 6))
            palette += compression == 3 ? 12 : 16; // the colour masks follow the header
    } else {
        return {};
    }
    const qint64 offset = 14 + qint64(headerBytes) + palette;
    if (offset > 14 + qint64(length))
        return {};
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + length), file.data() + 2);
    qToLittleEndian<quint32>(quint32(offset), file.data() + 10);
    return file + info;
}

// Where the frame of a placeable metafile lies in the interpreter's coordinates. The interpreter gives
// points (72 to the inch) measured from the metafile's window origin, in the direction of its window
// extent; the frame is the header's rectangle in the metafile's own units.
QRectF placeableFrame(const QByteArray& bytes) {
    if (bytes.size() < PlaceableHeaderBytes + 18)
        return {};
    const double left = s16(bytes, 6), top = s16(bytes, 8), right = s16(bytes, 10), bottom = s16(bytes, 12);
    const int inch = u16(bytes, 14) ? u16(bytes, 14) : 1440;
    double originX = 0, originY = 0, signX = 1, signY = 1;
    bool haveOrigin = false, haveExtent = false;
    qsizetype at = PlaceableHeaderBytes + 2 * qsizetype(u16(bytes, PlaceableHeaderBytes + 2));
    while (at + 10 <= bytes.size() && !(haveOrigin && haveExtent)) {
        const quint32 words = u32(bytes, at);
        const quint16 function = u16(bytes, at + 4);
        if (words < 3 || function == 0)
            break;
        if (function == SetWindowOrg && !haveOrigin) {
            originY = s16(bytes, at + 6);
            originX = s16(bytes, at + 8);
            haveOrigin = true;
        } else if (function == SetWindowExt && !haveExtent) {
            signY = s16(bytes, at + 6) < 0 ? -1 : 1;
            signX = s16(bytes, at + 8) < 0 ? -1 : 1;
            haveExtent = true;
        }
        if (words > quint32(bytes.size() - at) / 2)
            break;
        at += 2 * qsizetype(words);
    }
    const double k = 72.0 / inch;
    return QRectF(QPointF((left - originX) * signX * k, (top - originY) * signY * k),
                  QPointF((right - originX) * signX * k, (bottom - originY) * signY * k))
        .normalized();
}

// A bitmap the metafile holds, as we decoded it; `size` is its size in the metafile (the image is smaller
// when the bitmap was larger than a picture may be).
struct Bitmap {
    QImage image;
    QSize size;
    bool bottomUp; // the metafile counts the rows of a part of it from the bottom
};

// Our device: every drawing call of the interpreter, on a QPainter whose coordinates are the picture's
// pixels (`picture` of them): the picture's own image, or the place it is printed at. Printed, its pens keep
// their width in the picture's pixels (at least one) and it stays inside the picture. Drawn within `bound`
// (the pixels of the picture that are kept, where not empty), it draws nothing beyond them.
class Device {
public:
    Device(QPainter& painter, const QRectF& frame, QSizeF picture, int maxSide, bool forPrint,
           const QRegion& bound = QRegion())
        : m_painter(painter), m_maxSide(maxSide), m_print(forPrint), m_bounded(!bound.isEmpty()) {
        if (m_bounded)
            m_painter.setClipRegion(bound);
        m_scaleX = picture.width() / frame.width();
        m_scaleY = picture.height() / frame.height();
        m_base = m_painter.transform();
        m_toPicture = QTransform(m_scaleX, 0, 0, m_scaleY, -frame.left() * m_scaleX, -frame.top() * m_scaleY);
        m_transform = m_toPicture * m_base;
        m_painter.setTransform(m_transform);
        m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        if (m_print)
            m_painter.setRenderHint(QPainter::LosslessImageRendering);
    }
    ~Device() {
        if (m_clipped)
            m_painter.restore();
    }

    static Device* of(wmfAPI* api) { return static_cast<Device*>(api->device_data); }
    static void install(wmfAPI* api);

    void ellipse(const wmfDrawArc_t& d) {
        QPainterPath path;
        path.addEllipse(box(d));
        draw(d.dc, true, [&] { m_painter.drawPath(path); });
    }
    void openArc(const wmfDrawArc_t& d) { arc(d, Arc::Open); }
    void pie(const wmfDrawArc_t& d) { arc(d, Arc::Pie); }
    void chord(const wmfDrawArc_t& d) { arc(d, Arc::Chord); }
    void line(const wmfDrawLine_t& d) {
        draw(d.dc, false, [&] { m_painter.drawLine(point(d.from), point(d.to)); });
    }
    void polyline(const wmfPolyLine_t& d) { poly(d, false); }
    void polygon(const wmfPolyLine_t& d) { poly(d, true); }
    void polypolygon(const wmfPolyPoly_t& d) {
        if (!d.pt || !d.count)
            return;
        QPainterPath path;
        path.setFillRule(fillRule(d.dc));
        for (int i = 0; i < d.npoly; ++i) {
            if (!d.pt[i] || d.count[i] == 0)
                continue;
            path.moveTo(point(d.pt[i][0]));
            for (int j = 1; j < d.count[i]; ++j)
                path.lineTo(point(d.pt[i][j]));
            path.closeSubpath();
        }
        draw(d.dc, true, [&] { m_painter.drawPath(path); });
    }
    void rectangle(const wmfDrawRectangle_t& d) {
        const QRectF r = QRectF(point(d.TL), point(d.BR)).normalized();
        draw(d.dc, true, [&] {
            if (d.width > 0 && d.height > 0)
                m_painter.drawRoundedRect(r, d.width / 2, d.height / 2);
            else
                m_painter.drawRect(r);
        });
    }
    void pixel(const wmfDrawPixel_t& d) {
        m_painter.fillRect(QRectF(d.pt.x, d.pt.y, d.pixel_width, d.pixel_height), colour(d.color));
    }
    void regionPaint(const wmfPolyRectangle_t& d) {
        QPainterPath path;
        for (unsigned i = 0; d.TL && d.BR && i < d.count; ++i)
            path.addRect(QRectF(point(d.TL[i]), point(d.BR[i])).normalized());
        fillWithBrush(d.dc, path);
    }
    void regionFrame(const wmfPolyRectangle_t& d) {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (unsigned i = 0; d.TL && d.BR && i < d.count; ++i) {
            const QRectF r = QRectF(point(d.TL[i]), point(d.BR[i])).normalized();
            path.addRect(r);
            path.addRect(r.adjusted(d.width, d.height, -d.width, -d.height));
        }
        fillWithBrush(d.dc, path);
    }
    void regionClip(const wmfPolyRectangle_t& d) {
        const bool none = d.count == 0 || !d.TL || !d.BR;
        QPainterPath path;
        for (unsigned i = 0; !none && i < d.count; ++i)
            path.addRect(QRectF(point(d.TL[i]), point(d.BR[i])).normalized());
        if (!m_print && !m_bounded) {
            if (none)
                m_painter.setClipping(false);
            else
                m_painter.setClipPath(path.simplified());
            return;
        }
        // Printed, the picture's own clip (its place, and the control's) stays under the metafile's; so does
        // the bound of what is kept.
        if (m_clipped)
            m_painter.restore();
        m_clipped = !none;
        if (none)
            return;
        m_clip = path.simplified();
        m_painter.save();
        m_painter.setClipPath(m_clip, Qt::IntersectClip);
    }
    // PatBlt: a rectangle filled by the brush, or the page itself changed, by a raster operation.
    void rasterFill(const wmfROP_Draw_t& d) {
        const QRectF r = QRectF(point(d.TL), point(d.BR)).normalized();
        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
        QBrush brush;
        switch (d.ROP) {
        case PATCOPY:
            brush = brushOf(d.dc);
            break;
        case PATINVERT:
            brush = brushOf(d.dc);
            mode = QPainter::RasterOp_SourceXorDestination;
            break;
        case DSTINVERT:
            brush = Qt::black;
            mode = QPainter::RasterOp_NotDestination;
            break;
        case BLACKNESS:
            brush = Qt::black;
            break;
        case WHITENESS:
            brush = Qt::white;
            break;
        default:
            return;
        }
        m_painter.save();
        m_painter.setCompositionMode(mode);
        m_painter.fillRect(r, brush);
        m_painter.restore();
    }
    void text(const wmfDrawText_t& d) {
        const QString s = metafile::text(d.str);
        const double height = std::abs(d.font_height * m_scaleY);
        if (s.isEmpty() || !d.dc || height < 0.5)
            return;
        const wmfFont* f = d.dc->font;
        QFont font = fontFor(f);
        // The interpreter gives the height of the font's em (or of its cell, for a positive height), and its
        // width as a stretch of the em (1 when the metafile leaves the width to the font).
        double em = height;
        if (f && qint16(f->lfHeight) > 0) {
            font.setPixelSize(1000);
            const QFontMetricsF m(font);
            em = height * 1000 / qMax(1.0, m.ascent() + m.descent());
        }
        font.setPixelSize(qMax(1, qRound(em)));
        if (d.font_ratio > 0 && std::abs(d.font_ratio - 1) > 0.01)
            font.setStretch(qBound(1, qRound(100 * d.font_ratio), 4000));
        // For text aligned by its top the interpreter puts the baseline a font height below the top; the font
        // itself says where its baseline lies.
        const double baseline =
            (d.dc->textalign & TA_BASELINE) == TA_TOP ? QFontMetricsF(font).ascent() - height : 0;
        const QRectF clip = QRectF(point(d.TL), point(d.BR)).normalized();
        m_painter.save();
        if ((d.flags & ETO_OPAQUE) && !clip.isEmpty())
            m_painter.fillRect(clip, colour(d.dc->bgcolor));
        if ((d.flags & ETO_CLIPPED) && !clip.isEmpty())
            m_painter.setClipRect(clip, Qt::IntersectClip);
        const QPointF at = m_toPicture.map(point(d.pt));
        m_painter.setTransform(m_base);
        m_painter.translate(at);
        if (f && f->lfEscapement)
            m_painter.rotate(-f->lfEscapement / 10.0);
        m_painter.setFont(font);
        m_painter.setPen(colour(d.dc->textcolor));
        setBackground(d.dc);
        m_painter.drawText(QPointF(0, baseline), s);
        m_painter.restore();
    }

    void readBitmap(wmfBMP_Read_t& d) {
        d.bmp.data = nullptr;
        QByteArray file = bitmapFile(d.buffer, d.length);
        if (file.isEmpty())
            return;
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        QImage image = readImage(buffer, m_maxSide);
        if (image.isNull())
            return;
        // Its size in the metafile, and which way up its rows are stored.
        const bool core = u32(file, 14) == 12;
        const qint32 height = core ? u16(file, 20) : qint32(u32(file, 22));
        const QSize size(core ? u16(file, 18) : std::abs(qint32(u32(file, 18))), std::abs(height));
        auto bitmap =
            std::make_unique<Bitmap>(Bitmap{image.convertToFormat(QImage::Format_RGB32), size, height > 0});
        d.bmp.width = quint16(qMin(bitmap->size.width(), 0xFFFF));
        d.bmp.height = quint16(qMin(bitmap->size.height(), 0xFFFF));
        d.bmp.data = bitmap.get();
        m_bitmaps.emplace(bitmap.get(), std::move(bitmap));
    }
    void freeBitmap(wmfBMP& bmp) {
        m_bitmaps.erase(bmp.data);
        bmp.data = nullptr;
    }
    void drawBitmap(const wmfBMP_Draw_t& d) {
        const Bitmap* b = bitmap(d.bmp.data);
        if (!b || b->size.isEmpty())
            return;
        const double sx = double(b->image.width()) / b->size.width();
        const double sy = double(b->image.height()) / b->size.height();
        const int top = b->bottomUp ? b->size.height() - d.crop.y - d.crop.h : d.crop.y;
        const QRectF source(d.crop.x * sx, top * sy, d.crop.w * sx, d.crop.h * sy);
        m_painter.save();
        // A bitmap is sampled otherwise under a clip: bounded, it is drawn under the metafile's clip alone,
        // as without a bound.
        if (m_bounded && m_clipped)
            m_painter.setClipPath(m_clip);
        else if (m_bounded)
            m_painter.setClipping(false);
        m_painter.setCompositionMode(modeOf(BitmapOps, d.type));
        m_painter.translate(point(d.pt));
        m_painter.scale(d.pixel_width, d.pixel_height);
        m_painter.drawImage(QRectF(0, 0, d.crop.w, d.crop.h), b->image, source);
        m_painter.restore();
    }

private:
    enum class Arc { Open, Pie, Chord };
    void arc(const wmfDrawArc_t& d, Arc kind) {
        const QRectF r = box(d);
        if (r.width() <= 0 || r.height() <= 0)
            return;
        // The interpreter gives the ends relative to the centre, the arc running clockwise on the page from
        // start to end: counter-clockwise from end to start, as Qt counts.
        auto angle = [&](const wmfD_Coord& p) {
            return std::atan2(-p.y / (r.height() / 2), p.x / (r.width() / 2)) * 180 / M_PI;
        };
        const double from = angle(d.end);
        double span = angle(d.start) - from;
        if (span <= 0)
            span += 360;
        QPainterPath path;
        if (kind == Arc::Pie)
            path.moveTo(r.center());
        else
            path.arcMoveTo(r, from);
        path.arcTo(r, from, span);
        if (kind != Arc::Open)
            path.closeSubpath();
        draw(d.dc, kind != Arc::Open, [&] { m_painter.drawPath(path); });
    }
    void poly(const wmfPolyLine_t& d, bool closed) {
        if (!d.pt || d.count == 0)
            return;
        QPolygonF polygon;
        polygon.reserve(d.count);
        for (int i = 0; i < d.count; ++i)
            polygon.append(point(d.pt[i]));
        draw(d.dc, closed, [&] {
            if (closed)
                m_painter.drawPolygon(polygon, fillRule(d.dc));
            else
                m_painter.drawPolyline(polygon);
        });
    }
    static QPointF point(const wmfD_Coord& c) { return QPointF(c.x, c.y); }
    static QRectF box(const wmfDrawArc_t& d) { return QRectF(point(d.TL), point(d.BR)).normalized(); }
    static Qt::FillRule fillRule(const wmfDC* dc) {
        return dc && dc->polyfillmode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    }
    const Bitmap* bitmap(void* data) const {
        const auto it = m_bitmaps.find(data);
        return it == m_bitmaps.end() ? nullptr : it->second.get();
    }

    QPen penOf(const wmfDC* dc) const {
        const wmfPen* pen = dc ? dc->pen : nullptr;
        if (!pen || (pen->lopnStyle & PS_STYLE_MASK) == PS_NULL)
            return Qt::NoPen;
        // Widths in page pixels: a pen never draws thinner than one pixel, as on the desktop.
        const double width = qMax(1.0, pen->width * std::abs(m_scaleX));
        QPen p(colour(pen->lopnColor), width);
        p.setCosmetic(true);
        if (m_print) {
            // The page's pixels are the picture's, drawn with more dots.
            p.setCosmetic(false);
            p.setWidthF(width / std::abs(m_scaleX));
        }
        switch (pen->lopnStyle & PS_STYLE_MASK) {
        case PS_DASH:
            p.setStyle(Qt::DashLine);
            break;
        case PS_DOT:
            p.setStyle(Qt::DotLine);
            break;
        case PS_DASHDOT:
            p.setStyle(Qt::DashDotLine);
            break;
        case PS_DASHDOTDOT:
            p.setStyle(Qt::DashDotDotLine);
            break;
        default:
            break;
        }
        const int cap = pen->lopnStyle & PS_ENDCAP_MASK;
        p.setCapStyle(cap == PS_ENDCAP_SQUARE ? Qt::SquareCap
                      : cap == PS_ENDCAP_FLAT ? Qt::FlatCap
                                              : Qt::RoundCap);
        const int join = pen->lopnStyle & PS_JOIN_MASK;
        p.setJoinStyle(join == PS_JOIN_BEVEL   ? Qt::BevelJoin
                       : join == PS_JOIN_MITER ? Qt::MiterJoin
                                               : Qt::RoundJoin);
        return p;
    }
    QBrush brushOf(const wmfDC* dc) const {
        const wmfBrush* b = dc ? dc->brush : nullptr;
        if (!b)
            return Qt::NoBrush;
        switch (b->lbStyle) {
        case BS_NULL:
            return Qt::NoBrush;
        case BS_HATCHED:
            return QBrush(colour(b->lbColor), Hatches[qMin<int>(b->lbHatch, std::size(Hatches) - 1)]);
        case BS_PATTERN:
        case BS_DIBPATTERN:
        case BS_DIBPATTERNPT:
        case BS_PATTERN8X8:
        case BS_DIBPATTERN8X8:
            if (const Bitmap* bitmap = this->bitmap(b->bmp.data)) {
                // One pattern pixel to a pixel of the page, as on the desktop.
                QBrush pattern(bitmap->image);
                pattern.setTransform(QTransform::fromScale(1 / m_scaleX, 1 / m_scaleY));
                return pattern;
            }
            return colour(b->lbColor);
        default:
            return colour(b->lbColor);
        }
    }
    void setBackground(const wmfDC* dc) {
        m_painter.setBackgroundMode(dc->bgmode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        m_painter.setBackground(colour(dc->bgcolor));
    }
    template <typename Paint> void draw(const wmfDC* dc, bool filled, Paint paint) {
        if (!dc || dc->ROPmode == R2_NOP)
            return;
        m_painter.save();
        m_painter.setPen(penOf(dc));
        m_painter.setBrush(filled ? brushOf(dc) : Qt::NoBrush);
        setBackground(dc);
        const QPainter::CompositionMode mode = modeOf(PenOps, dc->ROPmode);
        if (mode != QPainter::CompositionMode_SourceOver) {
            m_painter.setCompositionMode(mode);
            m_painter.setRenderHint(QPainter::Antialiasing, false); // raster operations work pixel by pixel
        }
        paint();
        m_painter.restore();
    }
    void fillWithBrush(const wmfDC* dc, const QPainterPath& path) {
        draw(dc, true, [&] {
            m_painter.setPen(Qt::NoPen);
            m_painter.drawPath(path);
        });
    }

    QPainter& m_painter;
    QTransform m_base;      // the painter's, for the picture's pixels
    QTransform m_toPicture; // from the interpreter's coordinates to the picture's pixels
    QTransform m_transform;
    double m_scaleX = 1;
    double m_scaleY = 1;
    int m_maxSide;
    bool m_print;
    bool m_bounded;
    QPainterPath m_clip;    // the metafile's clip in force, where there is one
    bool m_clipped = false; // printed or bounded: a clip of the metafile's is in force (over a saved state)
    std::unordered_map<void*, std::unique_ptr<Bitmap>> m_bitmaps;
};

// Every call the interpreter makes reaches the device once it is there (during the scan it is not).
template <auto Call, typename Data> void forward(wmfAPI* api, Data* data) {
    if (Device* device = Device::of(api); device && data)
        (device->*Call)(*data);
}

void Device::install(wmfAPI* api) {
    auto* fr = static_cast<wmfFunctionReference*>(api->function_reference);
    auto nothing = [](wmfAPI*) {};
    fr->device_open = nothing;
    fr->device_close = nothing;
    fr->device_begin = nothing;
    fr->device_end = nothing;
    fr->flood_interior = [](wmfAPI*, wmfFlood_t*) {};
    fr->flood_exterior = [](wmfAPI*, wmfFlood_t*) {};
    fr->draw_pixel = forward<&Device::pixel>;
    fr->draw_pie = forward<&Device::pie>;
    fr->draw_chord = forward<&Device::chord>;
    fr->draw_arc = forward<&Device::openArc>;
    fr->draw_ellipse = forward<&Device::ellipse>;
    fr->draw_line = forward<&Device::line>;
    fr->poly_line = forward<&Device::polyline>;
    fr->draw_polygon = forward<&Device::polygon>;
    fr->draw_polypolygon = forward<&Device::polypolygon>;
    fr->draw_rectangle = forward<&Device::rectangle>;
    fr->rop_draw = forward<&Device::rasterFill>;
    fr->bmp_draw = forward<&Device::drawBitmap>;
    fr->bmp_read = forward<&Device::readBitmap>;
    fr->bmp_free = forward<&Device::freeBitmap>;
    fr->draw_text = forward<&Device::text>;
    fr->udata_init = [](wmfAPI*, wmfUserData_t*) {};
    fr->udata_copy = [](wmfAPI*, wmfUserData_t*) {};
    fr->udata_set = [](wmfAPI*, wmfUserData_t*) {};
    fr->udata_free = [](wmfAPI*, wmfUserData_t*) {};
    fr->region_frame = forward<&Device::regionFrame>;
    fr->region_paint = forward<&Device::regionPaint>;
    fr->region_clip = forward<&Device::regionClip>;

    // The lite interpreter leaves fonts to its user: it needs a mapping (ours keeps the face as named) and
    // the width of a text.
    auto* fonts = static_cast<wmfFontData*>(wmf().allocate(api, sizeof(wmfFontData)));
    if (!fonts)
        return;
    fonts->map = [](wmfAPI*, wmfFont*) {};
    fonts->stringwidth = stringWidth;
    fonts->user_data = nullptr;
    api->font_data = fonts;
}

// One reading of a metafile by the interpreter: created, fed from memory, and destroyed whatever happens.
class Interpreter {
public:
    explicit Interpreter(const QByteArray& bytes) : m_bytes(bytes) {
        wmfAPI_Options options{};
        options.function = &Device::install;
        const unsigned long flags =
            WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf().liteCreate(&m_api, flags, &options) != wmf_E_None || !m_api->font_data)
            return;
        m_open = wmf().memOpen(m_api, reinterpret_cast<unsigned char*>(m_bytes.data()), m_bytes.size()) ==
                 wmf_E_None;
    }
    ~Interpreter() {
        if (!m_api)
            return;
        if (m_open)
            wmf().memClose(m_api);
        wmf().liteDestroy(m_api);
    }
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    wmfAPI* api() const { return m_open ? m_api : nullptr; }

private:
    QByteArray m_bytes; // the interpreter reads it in place
    wmfAPI* m_api = nullptr;
    bool m_open = false;
};

} // namespace

bool looksLikeMetafile(const QByteArray& head) {
    if (head.size() >= 4 && u32(head, 0) == PlaceableKey)
        return true;
    if (head.size() < 6)
        return false;
    const quint16 type = u16(head, 0), headerWords = u16(head, 2), version = u16(head, 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

namespace {

// The interpreter sets aside room for the longest record the header claims before it reads any, so that a
// few bytes claiming a record of gigabytes would take that much memory. No record is longer than the file:
// a larger claim is taken as the file's length.
QByteArray withRecordsBoundedByTheFile(const QByteArray& bytes) {
    const qsizetype header = u32(bytes, 0) == PlaceableKey ? PlaceableHeaderBytes : 0;
    const qsizetype maxRecordAt = header + 12;
    if (bytes.size() < maxRecordAt + 4)
        return bytes;
    const quint32 fileWords = quint32(qMin<qsizetype>(bytes.size() / 2, 0xFFFFFFFF));
    if (u32(bytes, maxRecordAt) <= fileWords)
        return bytes;
    QByteArray bounded = bytes;
    qToLittleEndian<quint32>(fileWords, bounded.data() + maxRecordAt);
    return bounded;
}

} // namespace

namespace {

// Reads the metafile and plays it into the device `make` gives for its frame and its size as a picture (at 96
// pixels to the inch, no longer than `maxSide`); false when it is no metafile, breaks off, or `make` gives
// none.
template <typename Make> bool play(const QByteArray& bytes, int maxSide, Make make) {
    if (!looksLikeMetafile(bytes) || !wmf().loaded())
        return false;
    installFontSubstitutions();
    std::unique_ptr<Device> device; // outlives the interpreter, which may free bitmaps as it goes
    Interpreter interpreter(withRecordsBoundedByTheFile(bytes));
    wmfAPI* api = interpreter.api();
    if (!api)
        return false;
    wmfD_Rect bounds;
    unsigned int width = 0, height = 0;
    if (wmf().scan(api, 0, &bounds) != wmf_E_None ||
        wmf().displaySize(api, &width, &height, 96, 96) != wmf_E_None)
        return false;
    const QRectF frame =
        api->File->placeable
            ? placeableFrame(bytes)
            : QRectF(QPointF(bounds.TL.x, bounds.TL.y), QPointF(bounds.BR.x, bounds.BR.y)).normalized();
    if (frame.width() <= 0 || frame.height() <= 0 || width == 0 || height == 0)
        return false;
    const QSize size = readingSize(QSize(int(qMin(width, 1u << 30)), int(qMin(height, 1u << 30))), maxSide);
    device = make(frame, size);
    if (!device)
        return false;
    api->device_data = device.get();
    return wmf().play(api, 0, &bounds) == wmf_E_None;
}

// The metafiles of the pictures drawn lately, by the key of the picture's pixels (which its copies share
// until they are painted on), so that a picture can be drawn again from its vectors for print. A few are
// kept: a picture is printed soon after it is read.
struct Source {
    qint64 key;
    QSize size;
    int maxSide;
    QByteArray bytes; // one copy for the pictures of the same metafile
};
constexpr int KeptSources = 64;
QMutex g_sourcesLock;
QList<Source>& sources() {
    static QList<Source> kept;
    return kept;
}

void remember(const QImage& picture, const QByteArray& bytes, int maxSide) {
    const QMutexLocker lock(&g_sourcesLock);
    QList<Source>& kept = sources();
    QByteArray shared = bytes;
    for (const Source& s : std::as_const(kept))
        if (s.bytes == bytes) {
            shared = s.bytes;
            break;
        }
    kept.append({picture.cacheKey(), picture.size(), maxSide, shared});
    if (kept.size() > KeptSources)
        kept.removeFirst();
}

} // namespace

namespace {

// White across the columns `left` to `right` of row `y`.
void whiten(QImage& image, int y, int left, int right) {
    std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)) + left, right - left + 1, QRgb(0xFFFFFFFFu));
}

// Plays the metafile onto the picture `picture` makes for its size as a picture (null: none); `image` holds
// it afterwards. False when it is no metafile, breaks off, or no picture is made.
// `picture` may bound what is drawn to the pixels that are kept (its second argument, empty: all).
template <typename Picture>
bool drawInto(const QByteArray& bytes, int maxSide, Picture picture, QImage& image) {
    QPainter painter;
    QRegion bound;
    const bool played = play(bytes, maxSide, [&](const QRectF& frame, QSize size) -> std::unique_ptr<Device> {
        image = picture(size, bound);
        if (image.isNull())
            return nullptr;
        painter.begin(&image);
        return std::make_unique<Device>(painter, frame, size, maxSide, false, bound);
    });
    if (painter.isActive())
        painter.end();
    return played;
}

} // namespace

QImage render(const QByteArray& bytes, int maxSide, QRect part) {
    QRect drawn;
    QImage image;
    const bool played = drawInto(
        bytes, maxSide,
        [&](QSize size, QRegion& bound) {
            drawn = part.isNull() ? QRect(QPoint(0, 0), size) : part & QRect(QPoint(0, 0), size);
            if (drawn.isEmpty())
                return QImage();
            if (part.isNull()) {
                QImage whole(size, QImage::Format_RGB32);
                if (!whole.isNull())
                    whole.fill(Qt::white);
                return whole;
            }
            // A part is drawn on a picture of the whole size, as the whole picture is (a drawing moved, or on
            // a smaller picture, is rounded and cut otherwise and would not fall on the same pixels), within
            // the part alone: only the pages of memory of the part are taken.
            QImage sparse = sparseImage(size);
            for (int y = drawn.top(); !sparse.isNull() && y <= drawn.bottom(); ++y)
                whiten(sparse, y, drawn.left(), drawn.right());
            bound = drawn;
            return sparse;
        },
        image);
    if (!played)
        return {};
    if (!part.isNull())
        return image.copy(drawn); // null when no memory was left
    remember(image, bytes, maxSide);
    return image;
}

QImage renderRows(const QByteArray& bytes, int maxSide, const QList<bool>& rows) {
    QImage image;
    const bool played = drawInto(
        bytes, maxSide,
        [&](QSize size, QRegion& bound) {
            if (rows.size() != size.height())
                return QImage();
            QImage sparse = sparseImage(size);
            QList<QRect> bands;
            for (int y = 0; !sparse.isNull() && y < size.height(); ++y) {
                if (!rows.at(y))
                    continue;
                whiten(sparse, y, 0, size.width() - 1);
                if (!bands.isEmpty() && bands.last().bottom() == y - 1)
                    bands.last().setBottom(y);
                else
                    bands.append(QRect(0, y, size.width(), 1));
            }
            if (bands.isEmpty())
                bands.append(QRect(0, 0, 1, 1)); // no row is kept: one pixel bounds the drawing
            bound.setRects(bands.constData(), int(bands.size()));
            return sparse;
        },
        image);
    return played ? image : QImage();
}

QSize drawnSize(const QByteArray& bytes, int maxSide) {
    QSize drawn;
    QImage pixel;
    const bool played = drawInto(
        bytes, maxSide,
        [&](QSize size, QRegion&) {
            drawn = size;
            QImage one(1, 1, QImage::Format_RGB32);
            if (!one.isNull())
                one.fill(Qt::white);
            return one;
        },
        pixel);
    return played ? drawn : QSize();
}

bool drawable(const QByteArray& bytes, int maxSide) {
    return drawnSize(bytes, maxSide).isValid();
}

namespace {

// The metafile drawn from its records into `target` of `painter`, on white, for print; a picture of another
// size than `expected` (where valid) is not drawn.
bool drawForPrint(QPainter& painter, const QRectF& target, const QByteArray& bytes, int maxSide,
                  QSize expected) {
    painter.save();
    painter.fillRect(target, Qt::white);
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    const bool played = play(bytes, maxSide, [&](const QRectF& frame, QSize size) -> std::unique_ptr<Device> {
        if (expected.isValid() && size != expected)
            return nullptr;
        painter.scale(target.width() / size.width(), target.height() / size.height());
        return std::make_unique<Device>(painter, frame, size, maxSide, true);
    });
    painter.restore();
    return played;
}

} // namespace

bool drawAgain(QPainter& painter, const QRectF& target, const QImage& picture) {
    if (picture.isNull() || target.isEmpty())
        return false;
    Source source{};
    {
        const QMutexLocker lock(&g_sourcesLock);
        const QList<Source>& kept = sources();
        const auto found = std::find_if(kept.crbegin(), kept.crend(), [&](const Source& s) {
            return s.key == picture.cacheKey() && s.size == picture.size();
        });
        if (found == kept.crend())
            return false;
        source = *found;
    }
    return drawForPrint(painter, target, source.bytes, source.maxSide, picture.size());
}

bool drawFromRecords(QPainter& painter, const QRectF& target, const QByteArray& bytes, int maxSide) {
    return !target.isEmpty() && drawForPrint(painter, target, bytes, maxSide, QSize());
}

} // namespace kvr::metafile
