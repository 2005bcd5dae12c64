#include "platform/pdf/pdf_objects.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "services/cp437.h"

namespace vordane {
namespace {

// Bytes are handed to the sink in pieces of about this size.
constexpr size_t kBufferSize = 64 * 1024;

// The quickest compression: a document comes out 5% larger than at the
// default level. A page's text is a few kilobytes: a small window and hash
// table compress it as well as the defaults do, and setting up a large
// table for each stream cost more than deflating it; the object streams
// deflate as quickly with them (and the tables stay small).
constexpr int kDeflateLevel = 1;
constexpr int kWindowBits = 13;
constexpr int kMemoryLevel = 6;

// The cross-reference stream's fields: the type, the offset or object
// stream, the generation or the place in the object stream.
constexpr int kXrefFieldBytes[] = {1, 4, 2};
constexpr int kXrefRowBytes = 7;

}  // namespace

void AppendPdfNumber(std::string& out, double value, int places) {
  static constexpr long long kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  const long long scale = kScales[std::clamp(places, 0, 6)];
  long long units = std::llround(value * static_cast<double>(scale));
  if (units < 0) {
    out += '-';
    units = -units;
  }
  // Written digit by digit: several times quicker than a general number
  // formatter.
  char text[24];
  auto end = std::to_chars(text, text + sizeof text, units / scale).ptr;
  out.append(text, end);
  long long fraction = units % scale;
  if (fraction == 0) return;
  int digits = places;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  out += '.';
  end = std::to_chars(text, text + sizeof text, fraction).ptr;
  out.append(static_cast<size_t>(digits - (end - text)), '0');
  out.append(text, end);
}

void AppendHex4(std::string& out, unsigned value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 15];
}

std::string PdfTextString(std::string_view utf8) {
  const bool ascii =
      std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  std::string out;
  if (ascii) {
    out += '(';
    for (char c : utf8) {
      if (c == '(' || c == ')' || c == '\\') out += '\\';
      out += c;
    }
    out += ')';
    return out;
  }
  out += "<FEFF";
  while (!utf8.empty()) {
    const Utf8Char c = DecodeUtf8(utf8).value_or(Utf8Char{0xFFFD, 1});
    utf8.remove_prefix(c.length);
    if (c.code_point >= 0x10000) {
      AppendHex4(out, 0xD800 + ((c.code_point - 0x10000) >> 10));
      AppendHex4(out, 0xDC00 + ((c.code_point - 0x10000) & 0x3FF));
    } else {
      AppendHex4(out, c.code_point);
    }
  }
  out += '>';
  return out;
}

std::string PdfReference(int number) { return std::to_string(number) + " 0 R"; }

PdfObjects::Deflater::Deflater() {
  ready_ = deflateInit2(&stream_, kDeflateLevel, Z_DEFLATED, kWindowBits, kMemoryLevel,
                        Z_DEFAULT_STRATEGY) == Z_OK;
}

PdfObjects::Deflater::~Deflater() {
  if (ready_) deflateEnd(&stream_);
}

bool PdfObjects::Deflater::Deflate(std::string_view data, std::string& packed) {
  if (!ready_ || deflateReset(&stream_) != Z_OK) return false;
  packed.resize(deflateBound(&stream_, static_cast<uLong>(data.size())));
  stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream_.avail_in = static_cast<uInt>(data.size());
  stream_.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream_.avail_out = static_cast<uInt>(packed.size());
  const int status = deflate(&stream_, Z_FINISH);
  packed.resize(stream_.total_out);
  return status == Z_STREAM_END;
}

bool PdfObjects::Deflater::Begin() { return ready_ && deflateReset(&stream_) == Z_OK; }

bool PdfObjects::Deflater::Add(std::string_view data, bool last, std::string& packed) {
  if (!ready_) return false;
  stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream_.avail_in = static_cast<uInt>(data.size());
  char out[16 * 1024];
  int status = Z_OK;
  do {
    stream_.next_out = reinterpret_cast<Bytef*>(out);
    stream_.avail_out = sizeof out;
    status = deflate(&stream_, last ? Z_FINISH : Z_NO_FLUSH);
    if (status == Z_STREAM_ERROR) return false;
    packed.append(out, sizeof out - stream_.avail_out);
  } while (stream_.avail_out == 0 || (last && status != Z_STREAM_END));
  return !last || status == Z_STREAM_END;
}

PdfObjects::PdfObjects(PdfSink sink) : sink_(std::move(sink)) {
  pending_.reserve(kBufferSize);
  Emit("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
}

PdfObjects::~PdfObjects() = default;

void PdfObjects::Emit(std::string_view bytes) {
  if (failed_) return;
  pending_.append(bytes);
  written_ += bytes.size();
  if (pending_.size() >= kBufferSize) Flush();
}

void PdfObjects::Flush() {
  if (!failed_ && !pending_.empty()) {
    failed_ = !sink_(pending_);
    pending_.clear();
  }
}

int PdfObjects::NewObject() {
  if (runs_.empty() || runs_.back().compressed) {
    runs_.push_back(Run{next_, 0, false, offsets_.size()});
  }
  ++runs_.back().count;
  offsets_.push_back(0);
  return next_++;
}

int PdfObjects::ReserveCompressed(int count) {
  const int first = next_;
  runs_.push_back(Run{first, count, true, streams_.size()});
  next_ += count;
  return first;
}

PdfObjects::Run* PdfObjects::RunOf(int number) {
  // Objects are mostly written soon after they are numbered.
  for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
    if (number >= run->first && number < run->first + run->count) return &*run;
    if (run->first + run->count <= number) break;
  }
  const auto run = std::upper_bound(runs_.begin(), runs_.end(), number,
                                    [](int n, const Run& r) { return n < r.first; });
  if (run == runs_.begin()) return nullptr;
  Run& found = *(run - 1);
  return number < found.first + found.count ? &found : nullptr;
}

void PdfObjects::BeginObject(int number) {
  if (Run* run = RunOf(number); run != nullptr && !run->compressed) {
    offsets_[run->base + static_cast<size_t>(number - run->first)] = written_;
  }
  char head[24];
  const auto end = std::to_chars(head, head + sizeof head, number).ptr;
  Emit(std::string_view(head, static_cast<size_t>(end - head)));
  Emit(" 0 obj\n");
}

void PdfObjects::EndObject() { Emit("\nendobj\n"); }

void PdfObjects::WriteObject(int number, std::string_view body) {
  BeginObject(number);
  Emit(body);
  EndObject();
}

void PdfObjects::WriteDeflatedStream(int number, std::string_view packed,
                                     std::string_view entries) {
  BeginObject(number);
  Emit("<< /Length " + std::to_string(packed.size()) + " /Filter /FlateDecode");
  Emit(entries);
  Emit(" >>\nstream\n");
  Emit(packed);
  Emit("\nendstream\nendobj\n");
}

void PdfObjects::WriteStream(int number, std::string_view data, std::string_view entries) {
  if (!deflater_.Deflate(data, packed_)) failed_ = true;
  WriteDeflatedStream(number, packed_, entries);
}

void PdfObjects::WritePlainStream(int number, std::string_view data, std::string_view entries) {
  BeginObject(number);
  Emit("<< /Length " + std::to_string(data.size()));
  Emit(entries);
  Emit(" >>\nstream\n");
  Emit(data);
  Emit("\nendstream\nendobj\n");
}

void PdfObjects::WriteCompressed(int first, const std::vector<std::string>& bodies) {
  Run* run = RunOf(first);
  if (run == nullptr || !run->compressed) return;
  std::string header;
  std::string data;
  std::string stream_data;
  char number[24];
  const auto append_number = [&](std::string& out, size_t value) {
    const auto end = std::to_chars(number, number + sizeof number, value).ptr;
    out.append(number, end);
    out += ' ';
  };
  for (size_t from = 0; from < bodies.size(); from += kObjectsPerStream) {
    const size_t to = std::min(bodies.size(), from + kObjectsPerStream);
    header.clear();
    data.clear();
    for (size_t k = from; k < to; ++k) {
      append_number(header, static_cast<size_t>(first) + k);
      append_number(header, data.size());
      data += bodies[k];
      data += '\n';
    }
    const int stream = NewObject();
    streams_.push_back(stream);
    stream_data.assign(header);
    stream_data += data;
    // Not deflated: deflating a sheet's structure added an eighth to the
    // time of its classic PDF (0.4 ms of 3.2 for a 100-problem sheet); the
    // file is larger for it (99 KB rather than 59 KB).
    WritePlainStream(stream, stream_data,
                     " /Type /ObjStm /N " + std::to_string(to - from) + " /First " +
                         std::to_string(header.size()));
  }
}

bool PdfObjects::Finish(int root, int info) {
  if (finished_) return !failed_;
  finished_ = true;
  const int xref = NewObject();
  const int size = next_;
  // The rows, each after the Up predictor (its bytes less the row above's),
  // which leaves runs of small numbers that deflate to almost nothing;
  // deflated a few thousand at a time, so that a file of a million objects
  // holds its cross-references only deflated.
  constexpr size_t kRowsAtATime = 4096;
  std::string rows;
  rows.reserve(kRowsAtATime * (kXrefRowBytes + 1));
  packed_.clear();
  if (!deflater_.Begin()) failed_ = true;
  std::array<unsigned char, kXrefRowBytes> previous{};
  const auto add = [&](int type, uint64_t second, uint64_t third) {
    std::array<unsigned char, kXrefRowBytes> row{};
    size_t at = 0;
    const int widths[] = {kXrefFieldBytes[0], kXrefFieldBytes[1], kXrefFieldBytes[2]};
    const uint64_t values[] = {static_cast<uint64_t>(type), second, third};
    for (int field = 0; field < 3; ++field) {
      for (int shift = 8 * (widths[field] - 1); shift >= 0; shift -= 8) {
        row[at++] = static_cast<unsigned char>((values[field] >> shift) & 0xFF);
      }
    }
    rows += '\x02';
    for (size_t k = 0; k < row.size(); ++k) {
      rows += static_cast<char>(static_cast<unsigned char>(row[k] - previous[k]));
    }
    previous = row;
    if (rows.size() >= kRowsAtATime * (kXrefRowBytes + 1)) {
      if (!deflater_.Add(rows, false, packed_)) failed_ = true;
      rows.clear();
    }
  };
  add(0, 0, 0xFFFF);
  // The xref stream's own offset is where it begins, now.
  offsets_.back() = written_;
  int number = 1;
  for (const Run& run : runs_) {
    for (; number < run.first; ++number) add(0, 0, 0);
    for (int k = 0; k < run.count; ++k, ++number) {
      if (run.compressed) {
        const size_t stream = run.base + static_cast<size_t>(k / kObjectsPerStream);
        add(2, stream < streams_.size() ? static_cast<uint64_t>(streams_[stream]) : 0,
            static_cast<uint64_t>(k % kObjectsPerStream));
      } else {
        add(1, offsets_[run.base + static_cast<size_t>(k)], 0);
      }
    }
  }
  if (!deflater_.Add(rows, true, packed_)) failed_ = true;
  WriteDeflatedStream(xref, packed_,
                      " /Type /XRef /Size " + std::to_string(size) + " /W [1 4 2] /Root " +
                          PdfReference(root) + " /Info " + PdfReference(info) +
                          " /DecodeParms << /Predictor 12 /Columns 7 >>");
  // BeginObject above recorded where the stream starts.
  Emit("startxref\n" + std::to_string(offsets_.back()) + "\n%%EOF\n");
  Flush();
  return !failed_;
}

}  // namespace vordane
