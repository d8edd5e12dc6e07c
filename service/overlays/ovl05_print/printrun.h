// Pieces the print screens share: one print run around a report, the codeplug test of the
// keys that print one, and the answer for summaries whose fields no part of the codeplug
// layout gives.
#pragma once
#include <functional>

namespace zd418::ovl05 {

// prnready, the report, prnabort with the bar (the outcome on the message area).
void printrun(const std::function<void()>& report, int bar);
// True when a codeplug is held; otherwise pop-up 29 "A CodePlug Must Be READ".
bool codeplugheld(int bar);
// Pop-up 56 "Function Not Supported / For This Model.".
void notsupported(int bar);

}  // namespace zd418::ovl05
