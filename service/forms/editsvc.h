// Services of the configuration screens, built on the field-list forms: accessory package
// defaults, stepping a value within limits (with or without wrap), a MIN/MAX bar with a
// numeric entry, stepping a text through a list of allowed texts, justification and dot
// leaders, hexadecimal texts, the frequency text check, letter codes and sequence digits,
// signalling type names, and form helpers (a message shown once, hiding and redrawing fields,
// one editing step of a field).
//
// Fields are numbered from 1 as the screens count them. List numbers of allowed texts are
// positions in the list given (0 is its first entry).
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "service/forms/editform.h"

namespace zd418 {

// State the services keep between calls.
struct EditSvcState {
  int barpos = 1;         // marker position drawn last on the MIN/MAX bar
  int lastmsg = -9999;    // status message shown last by msgstep (none yet)
  // Help on a topic with a key bar; unset, the help viewer (tests set it to record the topic).
  std::function<void(int topic, int bar)> help;
};

using TextList = std::span<const std::string>;

// Accessory defaults (pin flag bytes and function numbers of the first accessory block).
void accpkgdefault(int package);  // package 0-21; other numbers change nothing
void recdefault(int package);
void recdefault2();

// The first and last allowed-text numbers of a list field (descriptor bytes 58-61).
int listfirst(const Field& f);
int listlast(const Field& f);
void setlistrange(Field& f, int first, int last);

// Stepping. Keys 0 and 24 step up, 1 and 25 down; 24 and 25 take a tenth of the range.
void stepwrap(std::uint16_t& word, bool up, int lower, int upper, int step);
void stepshow(std::uint8_t key, int lower, int upper, int step, bool wrap, bool messages,
              std::uint16_t& value);
void stepup(std::uint8_t key, int lower, int upper, std::uint16_t& value);    // wrap, silent
void stepdown(std::uint8_t key, int lower, int upper, std::uint16_t& value);  // clamp, messages
// Steps the mode number to the next (or previous) mode present, wrapping over the mode count.
void steptext(bool up, std::uint16_t& mode, bool& found);
// value x scale in a printf-style format holding one floating conversion ("%6.3f"), justified
// to width; at most 8 characters; empty when the format is not of that form.
void stepfield(double scale, std::string_view format, int width, bool right, double value,
               std::string& dest);
// Steps the value of field k through the allowed texts of its list range by the key code.
void stephelp(Form fields, int k, int message, TextList allowed, bool& found);
// Position (from first, counting 1) of the entry matching text upper-cased without blanks;
// text takes the entry's exact text. 0 when none matches.
int listfind(std::string& text, TextList list, int first, int last);

// MIN/MAX bar and numeric entry.
void valueentry(bool redraw, int col, int row, int lower, int upper, int value);
void valueentry2(bool redraw, int lower, int upper, int value);
void valueedit(Form fields, int k, int lower, int upper, std::uint8_t& result,
               std::uint8_t& key, bool& valid, int barRow);
void valuepopup(int bar);
void stepwarn(int bar);

// Texts.
void fieldhelp2(std::string_view text, int width, std::string& dest);  // dot leader
void stepclamp(std::string_view text, int width, std::string& dest);   // blank padded
void seqhelp1(std::string& text, int width);  // left-justified
void verhelp(std::string& text, int width);   // right-justified
// With allowed every character of text must be in set, without it none may; pos is the
// 1-based position of the first offending character.
bool stepbits(bool allowed, std::string_view set, std::string_view text, int& pos);
void stephelp2(int value, std::string& dest);  // "N" for 0, else "Y"
bool hexparse(std::string_view text, std::int16_t& result);
void hexbyte(int value, std::string& dest);
void hexword(int value, std::string& dest);
void hexword3(int value, std::string& dest);

// Frequency text, letter codes and sequence digits.
bool seqedit(std::string& text, bool flag);
void lettercode(int n, std::string& dest);
int trunkid(std::string_view text);
int trunkparse(std::string_view text, int upper);
char trunkhelp2(int code);
int seqdigit(char c);
bool seqdigitok(char c);
int trunkhelp4(std::uint16_t& a, std::uint16_t& b, std::uint16_t& c);

// Signalling names (10 characters).
void sigtypename(int type, std::string& dest);
void sigtypelist(int slot, std::string& dest);

// Form services over fields lo to hi.
void msgstep(bool blink, bool timed, int n);
void fieldwin(Form fields, int lo, int hi);
void fieldshow(Form fields, int lo, int hi);
void fieldhigh2(Form fields, int lo, int hi);
void steplist(Form fields, int lo, int hi, bool valuesOnly);
void fieldclear(Form fields, int lo, int hi);
bool fieldpage(Form fields, int k, std::string& text, std::uint8_t& key, bool redraw,
               bool highlight);

EditSvcState& editsvcstate();
// Help on a topic with a key bar through editsvcstate().help, else the help viewer.
void formhelp(int topic, int bar);

}  // namespace zd418
