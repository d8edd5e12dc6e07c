// The outcome of a model-file update code as the MDF UPDATE screen words it on the message
// area's two lines (the second holds the system's error text when the file could not be
// opened or the change not written).
#pragma once
#include <string>
#include <utility>

namespace zd418::ovl06 {

std::pair<std::string, std::string> mdfUpdateLines(int result, const std::string& errorText);

}  // namespace zd418::ovl06
