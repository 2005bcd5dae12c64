#ifndef VORDANE_TESTS_SUPPORT_QUERY_PARAMETERS_H_
#define VORDANE_TESTS_SUPPORT_QUERY_PARAMETERS_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "web/sheet_request.h"

namespace vordane::testing {

// A query string ("kind=linear&count=12") split at '&' and the first '=',
// as the server hands its parameters over (no percent-decoding here), at
// most `most` of them.
inline QueryParameters SplitQuery(std::string_view query, size_t most = std::string::npos) {
  QueryParameters parameters;
  while (!query.empty() && parameters.size() < most) {
    const size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    const size_t equals = part.find('=');
    parameters.emplace_back(
        std::string(part.substr(0, equals)),
        equals == std::string_view::npos ? "" : std::string(part.substr(equals + 1)));
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return parameters;
}

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_QUERY_PARAMETERS_H_
