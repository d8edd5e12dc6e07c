// The print reports of the PRINT menu, apart from any screen: the radio summary, the mode
// summary, every mode in full, the archive list of a folder, the signalling summary and the
// call list summary. Each prints through the print layer (header, texts, tabs, rules, form
// feeds) between the caller's prnready and prnabort, with labels and values from the
// program's text tables, and stops sending once the print layer records an abort.
#pragma once
#include <string>

namespace zd418::ovl05 {

// The first title of every codeplug report.
inline constexpr int kReportTitleText = 148;  // "CONFIGURATION SUMMARY"

void printRadioSummary();
void printModeSummary();
void printModeFull();
void printSignalSummary();
void printCallSummary();

// The records of the index open in the archive state (arcopenlist has checked it), headed
// with the folder; pages of 40 records, each after its own header.
void printArchiveList(const std::string& folder, int last);

// A frequency in kHz as the reports show it in MHz ("450.0125"); blanks for none.
std::string reportFrequency(double kHz);
// The short squelch type text of a type number ("TXQ ", "DXQ ", "CSQ ", "IDXQ "), else blanks.
std::string shortSquelchType(int type);

}  // namespace zd418::ovl05
