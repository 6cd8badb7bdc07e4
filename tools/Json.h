#pragma once
// Just enough JSON for the companion's output: objects and arrays written in order.

#include <string>
#include <string_view>

namespace tindra::json {

std::string Quote(std::string_view utf8);

} // namespace tindra::json
