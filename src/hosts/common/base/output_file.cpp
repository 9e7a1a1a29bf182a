// output_file.cpp: the hosts' outputs go through the same careful
// replacement as the best times.
#include "hosts/common/base/output_file.h"

#include <cstring>

#include "files/open_file.h"

bool write_output_file(const std::string& path, const std::function<bool(std::FILE*)>& write,
                       std::string* error) {
    error->clear();
    const ReplaceResult outcome = replace_output(path, write);
    if (outcome.written()) return true;
    if (error->empty()) *error = std::strerror(outcome.error);
    return false;
}
