// The page number of paged screens.
#include "service/ui/pageheader.h"

#include <string>

#include "service/screen/dwindow.h"
#include "service/screen/window.h"
#include "service/texts/inttostr.h"

namespace zd418 {

// Writes or erases the page number in the title window, then selects the work window again.
void pageheader(int page, int pages) {
  selwindow(kWinTitle);
  gotoxy(1, 1);
  // "Page 01 of 12" is 13 characters long, so 13 blanks wipe out a number left by an earlier
  // screen.
  if (pages <= 1) writestr(std::string(13, ' '));
  else writestr("Page " + inttostr(page, 2, '0') + " of " + inttostr(pages, 2, '0'));
  selwindow(kWinWork);
}

}  // namespace zd418
