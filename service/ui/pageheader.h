// The page number of a paged screen (the help viewer, the archive browser) on the first row
// of the title window.
#pragma once

namespace zd418 {

// "Page nn of nn" (13 blanks for one page) on the title window's first row.
void pageheader(int page, int pages);

}  // namespace zd418
