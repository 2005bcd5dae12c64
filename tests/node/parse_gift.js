// Parses a GIFT file with gift-pegjs and prints its questions as JSON.
// A file the parser refuses ends with status 1 and the parser's message.
"use strict";
const fs = require("fs");
const path = require("path");
const { parse } = require(path.join(__dirname, "node_modules", "gift-pegjs"));

try {
  const questions = parse(fs.readFileSync(process.argv[2], "utf8"));
  process.stdout.write(JSON.stringify(questions));
} catch (error) {
  const where = error.location ? ` at line ${error.location.start.line}` : "";
  process.stderr.write(`GIFT parse error${where}: ${error.message}\n`);
  process.exit(1);
}
