#include "qp/qp_jpeg.h"

#include "qp/qp_exif.h"
#include "qp/qp_memory.h"

#include <QFile>
#include <algorithm>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace qp {

namespace {

struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr info)
{
    auto *manager = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings pass (as they do for other readers), except data that ends early, at the
// end of the file or at a marker: the decoder would pad the picture with grey.
void onMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) {
        auto *manager = reinterpret_cast<ErrorManager *>(info->err);
        std::snprintf(manager->message, sizeof manager->message, "%s",
                      code == JWRN_JPEG_EOF ? "the JPEG data is cut short"
                                            : "the JPEG data is corrupt: a scan ends early");
        std::longjmp(manager->jump, 1);
    }
}

// One decompression. Every call into libjpeg sits behind a setjmp in the method that
// makes it, so an error returns false from there with the reason in message().
class JpegReader
{
public:
    JpegReader()
    {
        info_.err = jpeg_std_error(&errors_.base);
        errors_.base.error_exit = onError;
        errors_.base.emit_message = onMessage;
        errors_.message[0] = '\0';
    }
    ~JpegReader()
    {
        if (created_)
            jpeg_destroy_decompress(&info_);
        if (file_)
            std::fclose(file_);
    }
    JpegReader(const JpegReader &) = delete;
    JpegReader &operator=(const JpegReader &) = delete;

    bool open(const QString &path)
    {
        file_ = std::fopen(QFile::encodeName(path).constData(), "rb");
        if (!file_) {
            std::snprintf(errors_.message, sizeof errors_.message, "%s", std::strerror(errno));
            return false;
        }
        std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
        if (setjmp(errors_.jump))
            return false;
        jpeg_create_decompress(&info_);
        created_ = true;
        jpeg_stdio_src(&info_, file_);
        jpeg_save_markers(&info_, JPEG_APP0 + 1, 0xffff);
        jpeg_read_header(&info_, TRUE);
        return true;
    }

    QSize size() const { return QSize(int(info_.image_width), int(info_.image_height)); }
    bool progressive() const { return info_.progressive_mode != 0; }

    int orientation() const
    {
        for (jpeg_saved_marker_ptr m = info_.marker_list; m; m = m->next) {
            if (m->marker == JPEG_APP0 + 1) {
                const int found = exifOrientation(QByteArrayView(
                        reinterpret_cast<const char *>(m->data), qsizetype(m->data_length)));
                if (found != 1)
                    return found;
            }
        }
        return 1;
    }

    // Starts decoding as blue, green, red, the sides divided by scaleDenominator (1, 2,
    // 4 or 8) in the DCT; four-component pictures come out as CMYK and are turned to BGR
    // row by row.
    bool start(int scaleDenominator = 1)
    {
        if (setjmp(errors_.jump))
            return false;
        cmyk_ = info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK;
        info_.out_color_space = cmyk_ ? JCS_CMYK : JCS_EXT_BGR;
        info_.scale_num = 1;
        info_.scale_denom = static_cast<unsigned int>(scaleDenominator);
        jpeg_start_decompress(&info_);
        if (cmyk_)
            cmykRow_.resize(size_t(info_.output_width) * 4);
        return true;
    }

    QSize outputSize() const { return QSize(int(info_.output_width), int(info_.output_height)); }

    // Decodes only the columns from x on, width of them, widened by the decoder to
    // whole blocks: x and width say what it decodes.
    bool crop(int *x, int *width)
    {
        if (setjmp(errors_.jump))
            return false;
        auto offset = JDIMENSION(*x);
        auto columns = JDIMENSION(*width);
        jpeg_crop_scanline(&info_, &offset, &columns);
        *x = int(offset);
        *width = int(columns);
        if (cmyk_)
            cmykRow_.resize(size_t(info_.output_width) * 4);
        return true;
    }

    // Passes over rows without decoding their pixels.
    bool skip(int rows)
    {
        if (setjmp(errors_.jump))
            return false;
        for (int done = 0; done < rows;) {
            const JDIMENSION skipped = jpeg_skip_scanlines(&info_, JDIMENSION(rows - done));
            if (skipped == 0)
                return fail("the JPEG data ends early");
            done += int(skipped);
        }
        return true;
    }

    // Decodes the next rows into the given row pointers; false on an error.
    bool read(uchar **rows, int count)
    {
        if (setjmp(errors_.jump))
            return false;
        for (int done = 0; done < count;) {
            if (cmyk_) {
                JSAMPROW row = cmykRow_.data();
                if (jpeg_read_scanlines(&info_, &row, 1) != 1)
                    return fail("the JPEG data ends early");
                cmykToBgr(rows[done]);
                ++done;
            } else {
                const JDIMENSION got
                        = jpeg_read_scanlines(&info_, rows + done, JDIMENSION(count - done));
                if (got == 0)
                    return fail("the JPEG data ends early");
                done += int(got);
            }
        }
        return true;
    }

    const char *message() const { return errors_.message; }

private:
    bool fail(const char *why)
    {
        std::snprintf(errors_.message, sizeof errors_.message, "%s", why);
        return false;
    }

    // As the JPEG reader of the toolkit does: Adobe's inverted CMYK, ink scaled by K.
    void cmykToBgr(uchar *out) const
    {
        const uchar *in = cmykRow_.data();
        for (JDIMENSION x = 0; x < info_.output_width; ++x, in += 4, out += 3) {
            const int k = in[3];
            out[0] = static_cast<uchar>(k * in[2] / 255);
            out[1] = static_cast<uchar>(k * in[1] / 255);
            out[2] = static_cast<uchar>(k * in[0] / 255);
        }
    }

    jpeg_decompress_struct info_{};
    ErrorManager errors_{};
    std::FILE *file_ = nullptr;
    bool created_ = false;
    bool cmyk_ = false;
    std::vector<uchar> cmykRow_;
};

QString failure(const QString &path, const JpegReader &reader)
{
    return QStringLiteral("%1: cannot decode the picture (%2)")
            .arg(path, QString::fromLocal8Bit(reader.message()));
}

// Chunks of decoded rows handed from the decoding thread to the writing one.
class RowPipe
{
public:
    struct Chunk
    {
        int buffer = 0;
        int lastRow = 0;
        int count = 0;
    };

    RowPipe(int buffers, size_t bytes) : buffers_(buffers, std::vector<uchar>(bytes, 0))
    {
        for (int i = 0; i < buffers; ++i)
            free_.push_back(i);
    }

    uchar *buffer(int index) { return buffers_[size_t(index)].data(); }

    // A free buffer for the decoder; -1 once the writer has failed.
    int take()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !free_.empty() || failed_; });
        if (failed_)
            return -1;
        const int index = free_.front();
        free_.pop_front();
        return index;
    }
    void put(const Chunk &chunk)
    {
        const std::lock_guard lock(mutex_);
        full_.push_back(chunk);
        changed_.notify_all();
    }
    void close()
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }
    // The writer's side: runs write(chunk) for each chunk until closed; a false
    // answer stops it.
    template<typename Write>
    void drain(const Write &write)
    {
        for (;;) {
            Chunk chunk;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return !full_.empty() || closed_; });
                if (full_.empty())
                    return;
                chunk = full_.front();
                full_.pop_front();
            }
            const bool ok = write(chunk);
            const std::lock_guard lock(mutex_);
            free_.push_back(chunk.buffer);
            failed_ = failed_ || !ok;
            changed_.notify_all();
            if (!ok)
                return;
        }
    }
    bool failed()
    {
        const std::lock_guard lock(mutex_);
        return failed_;
    }

private:
    std::vector<std::vector<uchar>> buffers_;
    std::deque<int> free_;
    std::deque<Chunk> full_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool closed_ = false;
    bool failed_ = false;
};

} // namespace

bool readJpegHeader(const QString &path, JpegHeader *header, QString *error)
{
    JpegReader reader;
    if (!reader.open(path)) {
        *error = QStringLiteral("%1: not a picture that can be read (%2)")
                         .arg(path, QString::fromLocal8Bit(reader.message()));
        return false;
    }
    header->size = reader.size();
    header->orientation = reader.orientation();
    header->progressive = reader.progressive();
    return true;
}

namespace {

// Reads the reader's next picture.height() rows into picture.
bool readInto(JpegReader &reader, QImage &picture)
{
    std::vector<uchar *> rows(size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y)
        rows[size_t(y)] = picture.scanLine(y);
    constexpr int step = 16;
    for (int y = 0; y < picture.height(); y += step) {
        if (!reader.read(rows.data() + y, std::min(step, picture.height() - y)))
            return false;
    }
    return true;
}

} // namespace

QImage decodeJpeg(const QString &path, QString *error, int scaleDenominator)
{
    JpegReader reader;
    if (!reader.open(path) || !reader.start(scaleDenominator)) {
        *error = failure(path, reader);
        return {};
    }
    QImage picture = largeImage(reader.outputSize(), QImage::Format_BGR888);
    if (picture.isNull()) {
        *error = QStringLiteral("%1: out of memory").arg(path);
        return {};
    }
    if (!readInto(reader, picture)) {
        *error = failure(path, reader);
        return {};
    }
    return picture;
}

QImage decodeJpegArea(const QString &path, const QRect &area, QPoint *origin, QString *error)
{
    JpegReader reader;
    if (!reader.open(path) || !reader.start()) {
        *error = failure(path, reader);
        return {};
    }
    // A block more on each side: the smoothing of subsampled colour at the edge of a
    // cropped or skipped region differs from the whole decoding's within a pixel or two.
    constexpr int kContext = 16;
    const QRect wider = area.adjusted(-kContext, -kContext, kContext, kContext)
                                .intersected(QRect(QPoint(0, 0), reader.size()));
    int x = wider.x();
    int width = wider.width();
    if (!reader.crop(&x, &width) || !reader.skip(wider.y())) {
        *error = failure(path, reader);
        return {};
    }
    QImage part = largeImage(QSize(width, wider.height()), QImage::Format_BGR888);
    if (part.isNull()) {
        *error = QStringLiteral("%1: out of memory").arg(path);
        return {};
    }
    if (!readInto(reader, part)) {
        *error = failure(path, reader);
        return {};
    }
    *origin = QPoint(x, wider.y());
    return part;
}

bool streamJpeg(const QString &path, Transform transform, BitmapFile &bitmap, QString *error)
{
    JpegReader reader;
    if (!reader.open(path) || !reader.start()) {
        *error = failure(path, reader);
        return false;
    }
    const int width = reader.size().width();
    const int height = reader.size().height();
    const qint64 stride = bitmap.stride();
    const int chunkRows = int(std::clamp<qint64>((1 << 20) / stride, 1, 64));
    RowPipe pipe(3, size_t(stride * chunkRows));

    int writeError = 0;
    std::thread writer([&] {
        pipe.drain([&](const RowPipe::Chunk &chunk) {
            uchar *rows = pipe.buffer(chunk.buffer);
            if (transform.flipX) {
                for (int r = 0; r < chunk.count; ++r) {
                    uchar *left = rows + r * stride;
                    uchar *right = left + 3 * (qsizetype{width} - 1);
                    for (; left < right; left += 3, right -= 3)
                        std::swap_ranges(left, left + 3, right);
                }
            }
            if (bitmap.writeRows(chunk.lastRow, chunk.count, rows))
                return true;
            writeError = errno;
            return false;
        });
    });
    bool decoded = true;
    std::vector<uchar *> rows(static_cast<size_t>(chunkRows));
    for (int y = 0; y < height && decoded;) {
        const int count = std::min(chunkRows, height - y);
        const int index = pipe.take();
        if (index < 0)
            break;
        uchar *buffer = pipe.buffer(index);
        // Source row y + r lands on result row y + r, or on the mirrored one; the chunk
        // holds them in file order, the lowest first.
        for (int r = 0; r < count; ++r) {
            const int place = transform.flipY ? r : count - 1 - r;
            rows[size_t(r)] = buffer + place * stride;
        }
        decoded = reader.read(rows.data(), count);
        const int lastRow = transform.flipY ? height - 1 - y : y + count - 1;
        if (decoded)
            pipe.put({index, lastRow, count});
        y += count;
    }
    pipe.close();
    writer.join();
    if (!decoded) {
        *error = failure(path, reader);
        return false;
    }
    if (pipe.failed()) {
        *error = QStringLiteral("%1: cannot write the bitmap (%2)")
                         .arg(path, QString::fromLocal8Bit(std::strerror(writeError)));
        return false;
    }
    return true;
}

} // namespace qp
