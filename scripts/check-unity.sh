#!/bin/sh
# The unity build's rules, checked over the sources (a test runs this over the tree).
# A unity batch compiles up to eight units as one, so a name one unit leaves at file
# level reaches the units after it, and the faults below compile until two such units
# happen to share a batch. Each is reported as "file:line: what", and the exit status
# is 1 when there is any:
#   - an anonymous namespace whose first content is not `namespace PX_UNIT_ID {`
#     (in a .cpp unit);
#   - a `namespace PX_UNIT_ID {` that is not the first content of an anonymous one: a
#     unit compiled alone gets the fixed name px_unit, so the block would have external
#     linkage and two units' names in it would meet at the linker, which keeps one;
#   - a file-level `static` (outside the unit's block, a class or a function) in any .cpp
#     unit, test units too: it reaches the later units of its batch as a using does;
#   - a `using` directive, declaration or alias outside the unit's own block, a class
#     or a function, in a .cpp unit of a program, library or add-in (a unit under a
#     tests/ folder may keep them);
#   - a `using` directive or declaration in a header outside a class or a function: it
#     reaches every includer, batch or none (an alias, `using Name = ...`, declares the
#     header's own name, as a typedef would);
#   - an identifier named emit, signals, slots or foreach, which Qt defines as macros
#     (in headers too); its keywords `emit f();`, `signals:` and `public slots:` are
#     fine.
# Comments, string and character literals and preprocessor lines are not looked at.
#
# Usage: check-unity.sh [folder ...]   (default: the source tree this script is in).
# Paths are reported and classed relative to the folder given. POSIX sh, find and awk.
set -u

here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 0 ] && set -- "$here/.."

prog='
function reset() {
    inComment = 0; inRaw = 0; inDirective = 0; head = ""; depth = 0; notFileLevel = 0; inBody = 0
    pendingAnon = 0
    path = FILENAME; sub(/^\.\//, "", path)
    isHeader = (path ~ /\.h$/)
    isTest = (path ~ /(^|\/)tests\//)
}
function report(line, what) {
    printf "%s:%d: %s\n", path, line, what
    faults++
}
# The index of the quote q closing a literal that s starts inside of; 0 when none.
function literalEnd(s, q,    i, n, c) {
    n = length(s)
    for (i = 1; i <= n; i++) {
        c = substr(s, i, 1)
        if (c == "\\") i++
        else if (c == q) return i
    }
    return 0
}
# The line without comments, with literals emptied ("" and '"'"''"'"'); the state of a
# block comment or raw string carries to the next line.
function strip(line,    out, pre, tok, p) {
    out = ""
    while (line != "") {
        if (inComment) {
            p = index(line, "*/")
            if (p == 0) return out
            line = substr(line, p + 2); inComment = 0; out = out " "
            continue
        }
        if (inRaw) {
            p = index(line, ")" rawDelim "\"")
            if (p == 0) return out
            line = substr(line, p + length(rawDelim) + 2); inRaw = 0; out = out "\"\""
            continue
        }
        if (!match(line, /\/\/|\/\*|["'"'"']/)) return out line
        pre = substr(line, 1, RSTART - 1); tok = substr(line, RSTART, RLENGTH)
        line = substr(line, RSTART + RLENGTH)
        out = out pre
        if (tok == "//") return out
        if (tok == "/*") { inComment = 1; out = out " "; continue }
        if (tok == "\"" && out ~ /(^|[^A-Za-z0-9_])(u8|u|U|L)?R$/ && (p = index(line, "(")) > 0) {
            rawDelim = substr(line, 1, p - 1); line = substr(line, p + 1); inRaw = 1
            continue
        }
        # A quote after a number is a digit separator: 1'"'"'000.
        if (tok == "'"'"'" && out ~ /(^|[^A-Za-z0-9_])[0-9][A-Za-z0-9_]*$/) continue
        p = literalEnd(line, tok)
        out = out tok tok
        line = p ? substr(line, p + 1) : ""
    }
    return out
}
function trim(s) { gsub(/[ \t]+/, " ", s); sub(/^ /, "", s); sub(/ $/, "", s); return s }
function openBrace(    h, kind) {
    h = trim(head)
    # A macro call that ends without a semicolon (PX_IMPLEMENT_SERIAL(...)) leads the head
    # of what follows it.
    while (h ~ /^[A-Z][A-Z0-9_]* ?\([^()]*\)( |$)/) {
        sub(/^[A-Z][A-Z0-9_]* ?\([^()]*\) ?/, "", h)
    }
    if (h ~ /^(inline )?namespace$/) kind = "A"
    else if (h ~ /^(inline )?namespace PX_UNIT_ID$/) kind = "U"
    else if (h ~ /^(inline )?namespace [A-Za-z_][A-Za-z0-9_:]*$/) kind = "N"
    else if (h ~ /^extern ?""$/) kind = "E"
    else kind = "O"
    settleAnon(kind == "U")
    if (kind == "U" && (depth == 0 || stack[depth] != "A"))
        report(headLine, "`namespace PX_UNIT_ID {` outside an anonymous namespace")
    if (kind == "A") pendingAnon = headLine
    stack[++depth] = kind
    if (kind != "N" && kind != "E") notFileLevel++
    if (kind == "O") inBody++
    head = ""
}
# The text since the last brace or semicolon, and the line it began on.
function addToHead(seg) {
    if (head ~ /^[ \t]*$/) headLine = FNR
    head = head " " seg
}
function closeBrace() {
    settleAnon(0)
    if (depth > 0) {
        if (stack[depth] != "N" && stack[depth] != "E") notFileLevel--
        if (stack[depth] == "O") inBody--
        depth--
    }
    head = ""
}
# An anonymous namespace must open the unit block before anything else.
function settleAnon(ok) {
    if (pendingAnon && !ok && !isHeader)
        report(pendingAnon, "anonymous namespace without `namespace PX_UNIT_ID {` as its first content")
    pendingAnon = 0
}
function checkUsing(seg,    alias) {
    if (seg !~ /(^|[^A-Za-z0-9_])using([^A-Za-z0-9_]|$)/) return
    # An alias in a header (using Name = ...) declares a name of its own, as a typedef does.
    alias = seg ~ /(^|[^A-Za-z0-9_])using[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*(=|$)/ &&
            seg !~ /(^|[^A-Za-z0-9_])using[ \t]+(namespace|enum|typename)([^A-Za-z0-9_]|$)/
    if (isHeader && inBody == 0 && !alias)
        report(FNR, "`using` in a header outside a class or a function")
    else if (!isHeader && notFileLevel == 0 && !isTest)
        report(FNR, "`using` outside the unit block, a class or a function")
}
function checkStatic(seg) {
    if (!isHeader && notFileLevel == 0 && seg ~ /(^|[^A-Za-z0-9_])static([^A-Za-z0-9_]|$)/)
        report(FNR, "file-level `static`: the unit keeps its helpers in its block")
}
function checkKeywords(s,    rest, before, word, after, at) {
    rest = s; before = ""
    while (match(rest, /(^|[^A-Za-z0-9_])(emit|signals|slots|foreach)([^A-Za-z0-9_]|$)/)) {
        # The match may hold one character of context on either side.
        at = RSTART + (substr(rest, RSTART, 1) ~ /[A-Za-z0-9_]/ ? 0 : 1)
        match(substr(rest, at), /^[a-z]+/)
        word = substr(rest, at, RLENGTH)
        before = before substr(rest, 1, at - 1)
        after = substr(rest, at + RLENGTH)
        if (!keywordUse(word, before, after))
            report(FNR, "identifier `" word "`: Qt defines it as a macro")
        before = before word
        rest = after
    }
}
function keywordUse(word, before, after,    b) {
    b = before; sub(/[ \t]+$/, "", b)
    if (word == "emit") return b !~ /[.>:]$/ && after ~ /^[ \t]+[A-Za-z_]/
    if (word == "signals") return b ~ /^[ \t]*$/ && after ~ /^[ \t]*:([^:]|$)/
    if (word == "slots") return b ~ /^[ \t]*(public|protected|private)$/ && after ~ /^[ \t]*:([^:]|$)/
    return 0
}
FNR == 1 { reset() }
{
    raw = $0
    sub(/\r$/, "", raw)
    if (!inComment && !inRaw && (inDirective || raw ~ /^[ \t]*#/)) {
        inDirective = (raw ~ /\\$/)
        next
    }
    s = strip(raw)
    checkKeywords(s)
    while (match(s, /[{};]/)) {
        seg = substr(s, 1, RSTART - 1); c = substr(s, RSTART, 1); s = substr(s, RSTART + 1)
        checkUsing(seg)
        checkStatic(seg)
        addToHead(seg)
        if (c == "{") openBrace()
        else if (c == "}") closeBrace()
        else { settleAnon(0); head = "" }
    }
    checkUsing(s)
    checkStatic(s)
    addToHead(s)
}
END { exit faults > 0 }
'

# find takes no "{}" inside its arguments but the one; the program goes by the environment.
UNITY_CHECK=$prog
export UNITY_CHECK
status=0
for root in "$@"; do
    if ! [ -d "$root" ]; then
        echo "check-unity.sh: no folder $root" >&2
        exit 2
    fi
    out=$(cd "$root" && find . \( -path ./.git -o -path './build*' -o -path ./scripts \) -prune \
              -o -type f \( -name '*.cpp' -o -name '*.h' \) -exec sh -c 'exec awk "$UNITY_CHECK" "$@"' sh {} +)
    [ $? -ne 0 ] && status=1
    [ -n "$out" ] && printf '%s\n' "$out" | LC_ALL=C sort -t: -k1,1 -k2,2n
done
exit $status
