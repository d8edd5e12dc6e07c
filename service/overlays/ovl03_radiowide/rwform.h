// Form helpers the RADIO WIDE screens share: fields with dot leaders, centred titles and the
// two-line refusal in the message area.
#pragma once
#include <string>

#include "service/forms/editform.h"

namespace zd418::ovl03 {

inline constexpr std::uint8_t kRwPassedOver = 1;

// The label text of the field-label table.
std::string rwlabel(int n);
// A field whose label is followed by dots so that its value (width characters) ends at the
// column's width; editable fields take typed text.
Field rwleader(const std::string& label, int col, int row, int width, bool editable, int prompt);
// A title over a rule, centred on column 40 of the work area; passed over when stepping.
Field rwtitle(const std::string& label, int row);
// A heading drawn but passed over.
Field rwheading(const std::string& label, int col, int row);
// Status message n, or two texts of the alphabetical table, with a beep; false.
bool rwrefuse(int message);
bool rwrefusetext(int line1, int line2);
// The text left-justified and padded (or cut) to width.
std::string rwpadded(const std::string& s, std::size_t width);

}  // namespace zd418::ovl03
