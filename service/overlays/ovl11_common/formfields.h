// Pieces the groups' screens share: a text at a place, the message area's lines and the
// refusals, the label texts, padded values, the step keys, and for the field-list screens the
// fields with dot leaders, centred titles and headings, the drawing of a whole list and the
// keys every list offers.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "service/forms/editform.h"
#include "service/overlays/ovl11_common/frame.h"

namespace zd418 {

// A field state: drawn but passed over when stepping.
inline constexpr std::uint8_t kPassedOver = 1;

// A text at a place of the current window.
void writeat(int col, int row, const std::string& text);
// The message area with two lines (the second may be empty).
void showlines(const std::string& line1, const std::string& line2 = "");

// Up/8 and Down/2, the keys that step a choice; upkey: Up/8.
bool stepkey(std::uint8_t key);
bool upkey(std::uint8_t key);

// The label text n of the field-label table.
std::string labeltext(int n);
// The text left-justified and padded (or cut) to width.
std::string padded(const std::string& s, std::size_t width);
// A number below 100 in two digits ("07").
std::string twodigits(int v);

// A field with a label at a place, no value.
Field labelfield(const std::string& label, int col, int row);
// A heading drawn but passed over.
Field headingfield(const std::string& label, int col, int row);
// A title over a rule, centred on column 40 of the work area; passed over when stepping.
Field titlefield(const std::string& label, int row);
// A field whose label is followed by dots so that its value (width characters) ends at the
// column's width (36); editable fields take typed text, in upper case.
Field leaderfield(const std::string& label, int col, int row, int width, bool editable, int prompt);

// Two texts of the alphabetical table on the message area (line2 0: the second line empty).
void textmessage(int line1, int line2);
// Status message n, or two texts of the alphabetical table, with a beep; false.
bool refuse(int message);
bool refusetext(int line1, int line2 = 0);

// Clears the current window and draws every field of a form with its label.
void drawlist(Form form);
// The keys every field list offers: no key and the time-out show it again, Enter and Tab go
// to the next field, Shift-Tab to the one before (current is the field being edited).
KeyTable listkeys(Form form, int& current);
// A field-list screen's level: level (its title part, topic and bar) with draw for the whole
// screen and show for each pass, and the keys every list offers first.
Level listlevel(Level level, Form form, int& current, std::function<void()> draw,
                std::function<void()> show);

}  // namespace zd418
