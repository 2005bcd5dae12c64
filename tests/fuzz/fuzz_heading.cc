// A heading from outside (--heading, or the site file's line) on any bytes,
// printed on a whole worksheet and key: the only control codes in the
// printer stream are the program's own (CR, LF, FF and ESC "P"), and the
// heading's length check agrees with a count of its characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/option_table.h"
#include "services/cp437.h"
#include "services/random.h"
#include "shell/site_file.h"
#include "worksheets/batch.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// Every control code is CR, LF, FF, or an ESC directly followed by "P".
bool OnlyOwnControlCodes(std::string_view stream) {
  for (size_t i = 0; i < stream.size(); ++i) {
    const auto code = static_cast<unsigned char>(stream[i]);
    if (code >= 32 && code != 127) continue;
    if (code == '\r' || code == '\n' || code == '\f') continue;
    if (code == 27 && i + 1 < stream.size() && stream[i + 1] == 'P') {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vordane;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  size_t characters = 0;
  for (char c : bytes) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  const OptionEntry& option = OptionOf(Command::kMake, "--heading");
  const size_t most = static_cast<size_t>(option.max_characters);
  OptionRefusal refusal;
  Check(ReadOptionValue(option, Command::kMake, bytes, refusal).has_value() ==
        (characters <= most));
  if (size > 4 * most) return 0;

  // As --heading gives it, and as the site file's line gives it.
  for (const std::string& heading : {TextToCp437(bytes), SiteHeadingOf(SiteLineFromBytes(bytes))}) {
    const std::string paper = PrintableOnPaper(heading);
    Check(paper.size() == heading.size());
    Check(OnlyOwnControlCodes(paper));

    BatchRequest request;
    request.kind = &KindForMenuChoice(1 + static_cast<int>(size % 3))->kind();
    request.options.root_type = 1;
    request.options.level = 1;
    request.count = 2;
    request.sheet_numbers = {" 537"};
    request.site_heading = heading;
    Random random(uint64_t{7});
    const std::string stream = PrintBatch(request, random);
    Check(OnlyOwnControlCodes(stream));
  }
  return 0;
}
