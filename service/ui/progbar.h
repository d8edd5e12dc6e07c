// The progress bar of the archive data file transfers, in the work area: a 60-cell line with
// marks at 0, 25, 50, 75 and 100 percent that fills as the blocks go by. A transfer of one
// block or none runs a short animation of the whole bar instead.
#pragma once

namespace zd418 {

// Draws the empty bar; nothing is filled.
void progbar();
// Fills the bar up to block i of n.
void progstep(int i, int n);

}  // namespace zd418
