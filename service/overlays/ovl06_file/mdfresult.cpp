// The words for the results of an update code.
#include "service/overlays/ovl06_file/mdfresult.h"

namespace zd418::ovl06 {

std::pair<std::string, std::string> mdfUpdateLines(int result, const std::string& errorText) {
  switch (result) {
    case 0: return {"Model File Updated.", ""};
    case 1: return {"Code Has A Character Not Allowed.", ""};
    case 2: return {"Code Check Failed.", ""};
    case 3: return {"Model File Did Not Open.", errorText.substr(0, 40)};
    case 4: return {"Change Was Not Written.", errorText.substr(0, 40)};
    default: return {"Model File Could Not Be Read.", ""};
  }
}

}  // namespace zd418::ovl06
