#ifndef VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_NUMBER_TEXT_H_
#define VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_NUMBER_TEXT_H_

#include <string>

namespace vordane {

// The number texts of a systems sheet, written exactly as NumText,
// NumberItem and FormatUsing("###.##") write them. A sheet prints about a
// thousand numbers, nearly all whole numbers or decimals of at most two
// places below 1000 in magnitude; for those (a value that is the nearest
// single-precision real to such a decimal) the text is built straight from
// its hundredths, since rounding it to seven significant digits gives that
// decimal back. Any other value goes through the general number text.
// The Append forms add the text to the end of `out`.

// NumText(value): "7", "-3", " 0", ".4", "-.35".
std::string SheetNumText(float value);
void AppendSheetNumText(std::string& out, float value);

// NumberItem(value): " 7 ", "-3 ", " 0 ", " .4 ".
std::string SheetNumberItem(float value);
void AppendSheetNumberItem(std::string& out, float value);

// FormatUsing("###.##", value): "  6.04", "  0.00", " -0.35", "-150.50".
std::string SheetTemplateText(float value);
void AppendSheetTemplateText(std::string& out, float value);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_NUMBER_TEXT_H_
