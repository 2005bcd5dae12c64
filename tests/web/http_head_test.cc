/*
 * Checks three parts of serving a request. A request head is cut from the text and given a status,
 * a query is split into pairs of name and value, and a gate decides whether a file is admitted,
 * waits or is refused. The first two run tables of cases. The gate test holds entries open, since
 * a slot stays taken while its ticket lives, and uses a second thread for a wait that ends in
 * admission.
 */
#include "web/http_head.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "web/work_gate.h"

namespace vordane {
namespace {

TEST(HttpHeadTest, AHeadIsServedOnlyWhenEveryLineIsWellFormed) {
  ServedNames served;
  served.names = {"localhost", "127.0.0.1"};
  const std::string host = "Host: localhost\r\n";
  struct Case {
    std::string head;
    int status;
  };
  // A status of 0 means the head is accepted; the others are HTTP error codes. HTTP/1.0 may leave
  // out Host, HTTP/1.1 may not. A port after a served name does not matter, but a well-formed host
  // outside the list gives 421 and a malformed one 400.
  const Case kCases[] = {
      {"GET / HTTP/1.1\r\n" + host + "\r\n", 0},
      {"HEAD /sheet.pdf?kind=linear HTTP/1.1\r\nHost: 127.0.0.1:8437\r\nAccept: */*\r\n\r\n", 0},
      {"GET / HTTP/1.0\r\n\r\n", 0},
      {"GET / HTTP/1.1\r\n" + host + "Content-Length: 0\r\nRange: bytes=5-\r\n\r\n", 0},
      {"GET / HTTP/1.1\r\n" + host + "X:\ttabbed value \r\n\r\n", 0},
      {"GET / HTTP/1.1\r\n\r\n", 400},                     // no Host
      {"GET / HTTP/1.1\r\n" + host + host + "\r\n", 400},  // two
      {"GET / HTTP/1.1\r\nHost: evil.example\r\n\r\n", 421},
      {"GET / HTTP/1.1\r\nHost: [::1]:80\r\n\r\n", 421},
      {"GET / HTTP/1.1\r\nHost: local host\r\n\r\n", 400},
      {"GET  / HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET /a b HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET /%4 HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET /\xc3\xa9 HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET * HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + "NoColon\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + "Name : value\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + "A: 1\r\n 2\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + "A: 1\r2\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + "Content-Length: 0\r\nContent-Length: 00\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + "Content-Length: x\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + "Content-Length: 3\r\n\r\n", 413},
      {"GET / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n", 413},
      {"GET / HTTP/1.1\r\n" + host + "Expect: 100-continue\r\n\r\n", 417},
      {"GET / HTTP/1.1\r\n" + host + "Range: bytes=0-1,3-4\r\n\r\n", 416},
      {"GET / HTTP/1.1\r\n" + host + "Range: bytes=9-2\r\n\r\n", 416},
      {"GET / HTTP/1.1\r\n" + host + "Range: lines=1-2\r\n\r\n", 416},
      {"POST / HTTP/1.1\r\n" + host + "\r\n", 405},
      {"BREW / HTTP/1.1\r\n" + host + "\r\n", 405},
      {"GET / HTTP/2.0\r\n" + host + "\r\n", 505},
      {"GET / HTTP/1.1\n" + host + "\r\n", 400},
      {"GET / HTTP/1.1\r\n" + host + std::string(8200, 'x') + ": y\r\n\r\n", 431},
  };
  for (const Case& c : kCases) {
    const size_t length = RequestHeadLength(c.head);
    // A length of 0 leaves nothing to cut out, so the whole text is checked instead.
    const std::string head = length > 0 ? c.head.substr(0, length) : c.head;
    EXPECT_EQ(CheckRequestHead(head, served).status, c.status) << c.head.substr(0, 80);
  }
}

TEST(HttpHeadTest, AQueryIsSplitAtEachParametersFirstEqualsSign) {
  struct Case {
    std::string query;
    std::optional<QueryPairs> pairs;
  };
  // An empty piece between two & signs is skipped, while a name without = gets an empty value. One
  // bad escape gives no pairs at all, which differs from the empty list of an empty query.
  const Case kCases[] = {
      {"heading=E=mc2&sheet=7=9", QueryPairs{{"heading", "E=mc2"}, {"sheet", "7=9"}}},
      {"a=1&&b&c=", QueryPairs{{"a", "1"}, {"b", ""}, {"c", ""}}},
      {"heading=Room+14%3A+%E2%80%99", QueryPairs{{"heading", "Room 14: \xe2\x80\x99"}}},
      {"", QueryPairs{}},
      {"a=%zz", std::nullopt},
      {"a=%4", std::nullopt},
  };
  for (const Case& c : kCases) EXPECT_EQ(ParseQuery(c.query), c.pairs) << c.query;
}

TEST(WorkGateTest, HeavyFilesBeyondTheWaitingOnesAreRefusedAndAGoneClientStopsWaiting) {
  {
    // One slot, one heavy file at a time, none waiting.
    WorkGate gate(WorkGate::Limits{1, 1, 0});
    WorkGate::Entry first = gate.Enter(true, {});
    ASSERT_EQ(first.outcome, WorkGate::Outcome::kAdmitted);
    // The heavy file in first still holds its ticket and no waiting is allowed, so this one is
    // refused at once.
    EXPECT_EQ(gate.Enter(true, {}).outcome, WorkGate::Outcome::kFull);
    // A light file waits for the slot, until its client goes.
    int asked = 0;
    // The client is asked again while the file waits; its second answer ends the wait, though the
    // slot is still taken.
    EXPECT_EQ(gate.Enter(false, [&asked] { return ++asked == 2; }).outcome,
              WorkGate::Outcome::kGone);
    // A heavy file already begun is never refused: it waits its turn.
    std::thread resumed([&gate] {
      EXPECT_EQ(gate.Enter(true, {}, /*resumes=*/true).outcome, WorkGate::Outcome::kAdmitted);
    });
    // Giving up the ticket frees the slot, so it must come before join, or the other thread could
    // wait forever. The result is the same whether that thread reaches the gate before or after
    // this.
    first.ticket.reset();
    resumed.join();
  }
  // Two slots: a light file beside a heavy one, a second heavy one waits.
  WorkGate gate(WorkGate::Limits{2, 1, 1});
  WorkGate::Entry heavy = gate.Enter(true, {});
  WorkGate::Entry light = gate.Enter(false, {});
  EXPECT_EQ(light.outcome, WorkGate::Outcome::kAdmitted);
  // One file may wait here, so the gate asks about the client instead of answering kFull, and
  // learns that it is gone.
  EXPECT_EQ(gate.Enter(true, [] { return true; }).outcome, WorkGate::Outcome::kGone);
}

}  // namespace
}  // namespace vordane
