#ifndef VORDANE_PLATFORM_PDF_PDF_OBJECTS_H_
#define VORDANE_PLATFORM_PDF_PDF_OBJECTS_H_

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vordane {

// Receives a document's bytes in order; returns false when they could not be
// written (the sink keeps the reason), after which nothing more is written.
using PdfSink = std::function<bool(std::string_view bytes)>;

// The objects of a PDF 1.7 file, written to a sink as they are made: the
// header at once, each object when it is written, and the cross-reference
// stream at the end. Objects that are many and small (a tagged document's
// structure elements) go into object streams, whose place in the
// cross-references is computed rather than kept, so that a file of
// thousands of pages holds no table of them in memory.
class PdfObjects {
 public:
  explicit PdfObjects(PdfSink sink);
  ~PdfObjects();
  PdfObjects(const PdfObjects&) = delete;
  PdfObjects& operator=(const PdfObjects&) = delete;

  // A number for an object written later, on its own.
  int NewObject();
  // `count` numbers in a row for objects written together by
  // WriteCompressed; the first of them.
  int ReserveCompressed(int count);

  void WriteObject(int number, std::string_view body);
  // An object written in pieces: BeginObject, Emit, EndObject.
  void BeginObject(int number);
  void Emit(std::string_view bytes);
  void EndObject();
  // A stream, deflated; `entries` are its dictionary's other entries.
  void WriteStream(int number, std::string_view data, std::string_view entries = {});
  // A stream of data deflated already.
  void WriteDeflatedStream(int number, std::string_view packed, std::string_view entries = {});
  // A stream as it is (the XMP metadata, which other tools read too).
  void WritePlainStream(int number, std::string_view data, std::string_view entries = {});
  // The objects numbered `first` on (ReserveCompressed), their bodies in
  // order, in object streams.
  void WriteCompressed(int first, const std::vector<std::string>& bodies);

  // Writes the cross-reference stream with the trailer's entries (`root`
  // the catalog, `info` the document information) and hands the last
  // bytes to the sink. False when the sink failed at any point.
  bool Finish(int root, int info);

  bool failed() const { return failed_; }

 private:
  // A stretch of consecutive object numbers: objects of their own, whose
  // offsets are offsets_[base] on, or objects in object streams, whose
  // streams (one for each kObjectsPerStream) are streams_[base] on. A file
  // of a thousand sheets has some four thousand runs.
  struct Run {
    int first = 0;
    int count = 0;
    bool compressed = false;
    size_t base = 0;
  };
  static constexpr int kObjectsPerStream = 500;

  // A deflate state kept from stream to stream.
  class Deflater {
   public:
    Deflater();
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    // `data` deflated into `packed`; false when zlib failed.
    bool Deflate(std::string_view data, std::string& packed);
    // The same for data given in pieces: Begin, then Add for each piece
    // (`last` for the last), the deflated bytes appended to `packed` as
    // they come.
    bool Begin();
    bool Add(std::string_view data, bool last, std::string& packed);

   private:
    z_stream stream_{};
    bool ready_ = false;
  };

  void Flush();
  Run* RunOf(int number);

  PdfSink sink_;
  std::string pending_;
  uint64_t written_ = 0;
  int next_ = 1;
  std::vector<Run> runs_;
  std::vector<uint64_t> offsets_;
  std::vector<int> streams_;
  Deflater deflater_;
  std::string packed_;
  bool failed_ = false;
  bool finished_ = false;
};

// PDF syntax for values.

// `value` with at most `places` decimals (up to 6), without trailing zeros.
void AppendPdfNumber(std::string& out, double value, int places = 3);
// A PDF text string: literal when it is printable ASCII, else UTF-16 with
// its byte-order mark. A byte that starts no UTF-8 character stands for
// U+FFFD.
std::string PdfTextString(std::string_view utf8);
// "12 0 R".
std::string PdfReference(int number);
// Four hexadecimal digits.
void AppendHex4(std::string& out, unsigned value);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_PDF_PDF_OBJECTS_H_
