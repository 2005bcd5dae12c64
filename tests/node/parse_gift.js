// Parses GIFT files with gift-pegjs and writes each one's questions as JSON.
//   parse_gift.js GIFT PARSED.json [GIFT PARSED.json ...]
// Prints one line a file, in the order given, "GIFT: N questions" or "GIFT:
// GIFT parse error ...", so that many files take one start of node (parsed
// in parallel by the main thread and a worker thread); ends with status 1
// when the parser refused any of them.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { Worker, isMainThread, parentPort, workerData } = require("worker_threads");

function parseOne(gift, parsed) {
  const { parse } = require(path.join(__dirname, "node_modules", "gift-pegjs"));
  try {
    const questions = parse(fs.readFileSync(gift, "utf8"));
    fs.writeFileSync(parsed, JSON.stringify(questions));
    return { ok: true, line: `${gift}: ${questions.length} questions` };
  } catch (error) {
    const where = error.location ? ` at line ${error.location.start.line}` : "";
    return { ok: false, line: `${gift}: GIFT parse error${where}: ${error.message}` };
  }
}

if (!isMainThread) {
  parentPort.postMessage(workerData.map(([index, gift, parsed]) => [index, parseOne(gift, parsed)]));
} else {
  const args = process.argv.slice(2);
  if (args.length === 0 || args.length % 2 !== 0) {
    process.stderr.write("usage: parse_gift.js GIFT PARSED.json [GIFT PARSED.json ...]\n");
    process.exit(2);
  }
  const files = [];
  for (let i = 0; i < args.length; i += 2) files.push([files.length, args[i], args[i + 1]]);
  // Few threads: each warms up its own parser, so every thread more costs
  // more CPU than it saves time. The main thread parses a share itself.
  const threads = Math.max(1, Math.min(files.length, 2, os.cpus().length));
  const results = new Array(files.length);
  const shares = Array.from({ length: threads }, (_, t) => files.filter((_, i) => i % threads === t));
  let running = threads;
  const finish = () => {
    if (--running > 0) return;
    for (const result of results) process.stdout.write(`${result.line}\n`);
    process.exitCode = results.every((result) => result.ok) ? 0 : 1;
  };
  for (let t = 1; t < threads; ++t) {
    const worker = new Worker(__filename, { workerData: shares[t] });
    worker.on("message", (done) => {
      for (const [index, result] of done) results[index] = result;
    });
    worker.on("error", (error) => {
      for (const [index, gift] of shares[t]) results[index] = { ok: false, line: `${gift}: ${error}` };
    });
    worker.on("exit", finish);
  }
  for (const [index, gift, parsed] of shares[0]) results[index] = parseOne(gift, parsed);
  finish();
}
