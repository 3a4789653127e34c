/*
 * Takes apart content lines of the form NAME;PARAMS:value. Text is first unfolded, so that
 * continued lines are whole, then split cuts a line into name, parameters and value. param,
 * hasType and types search the parameters, and unescape or unescaped decodes the value. Most
 * results are views into the caller's text, which must outlive them.
 */
#include <platform/contentline.h>

#include <algorithm>

namespace px::contentline {

namespace { namespace PX_UNIT_ID {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only a pair of quotes goes; a lone quote stays as it is.
std::string_view unquoted(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

// Calls f(piece) for each ';'-separated piece of the parameters, quotes respected.
template <class F>
void eachParam(std::string_view params, F f) {
    bool quoted = false;
    std::size_t from = 0;
    // Runs one step past the end so that the last piece, which has no ';' after it, is handed over
    // too. Empty parameters therefore give one empty piece. f returns true to stop the walk.
    for (std::size_t i = 0; i <= params.size(); ++i) {
        if (i < params.size() && params[i] == '"') quoted = !quoted;
        if (i == params.size() || (params[i] == ';' && !quoted)) {
            if (f(params.substr(from, i - from))) return;
            from = i + 1;
        }
    }
}

}}  // namespace

// Only ASCII letters are folded; bytes of 0x80 and up must match exactly.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (PX_UNIT_ID::lowerAscii(a[i]) != PX_UNIT_ID::lowerAscii(b[i])) return false;
    return true;
}

std::string unfold(std::string_view text) {
    std::string out;
    unfold(text, out);
    return out;
}

namespace { namespace PX_UNIT_ID {

bool blankLine(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r') return false;
    return true;
}

}}  // namespace

// "A:1\r\n 2\r\nB:3" becomes "A:12\nB:3". out is cleared before text is read, so text must not be
// a view into out.
void unfold(std::string_view text, std::string& out, bool dropBlankLines) {
    out.clear();
    out.reserve(text.size());
    // Line by line, each line's run copied whole: only the line ends need a look. A CR
    // counts only right before an LF; a lone one stays in the line.
    bool pendingEnd = false;  // the last line copied ended in an LF not yet written
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t lf = text.find('\n', i);
        const bool ended = lf != std::string_view::npos;
        std::string_view line = text.substr(i, (ended ? lf : text.size()) - i);
        i = ended ? lf + 1 : text.size();
        if (ended && line.ends_with('\r')) line.remove_suffix(1);
        // Skipping leaves pendingEnd alone, so a continuation after a dropped blank line still
        // joins the last line kept.
        if (dropBlankLines && PX_UNIT_ID::blankLine(line)) continue;
        // An LF is held back until the next line shows whether it continues this one. The first
        // line has none pending, so it keeps a leading blank.
        if (pendingEnd) {
            // A line that begins with a blank continues the one before; that blank goes.
            if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) line.remove_prefix(1);
            else out += '\n';
        }
        out.append(line);
        pendingEnd = ended;
    }
    // The text ends in an LF only if its last kept line did.
    if (pendingEnd) out += '\n';
}

// A colon inside quotes does not end the parameters. A line without a colon gives the same empty
// view as an empty value; split tells them apart by hasValue.
std::string_view propertyValue(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        else if (line[i] == ':' && !quoted) return line.substr(i + 1);
    }
    return {};
}

namespace { namespace PX_UNIT_ID {

// Appends to out, so the callers clear it or start with an empty one. The text a\,b\nc gives
// "a,b", then newline, then "c".
void unescapeInto(std::string_view text, std::string_view newline, std::string& out) {
    out.reserve(out.size() + text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The run up to the next backslash as it is.
        const std::size_t slash = std::min(text.find('\\', i), text.size());
        out.append(text.substr(i, slash - i));
        i = slash;
        if (i == text.size()) break;
        if (i + 1 < text.size()) {
            const char next = text[i + 1];
            switch (next) {
            case ',': case ';': case '"': case '\\':
                out += next;
                ++i;
                continue;
            case 'n': case 'N':
                out += newline;
                ++i;
                continue;
            case 'r': case 't':
                out += ' ';
                ++i;
                continue;
            default:
                break;
            }
        }
        // Reached for an unknown escape or a backslash at the very end: the backslash is kept, and
        // the character after it is copied with the next run.
        out += text[i];
    }
}

}}  // namespace

std::string unescape(std::string_view text, std::string_view newline) {
    std::string out;
    PX_UNIT_ID::unescapeInto(text, newline, out);
    return out;
}

// Without a backslash nothing is copied and storage is left untouched. Otherwise the result points
// into storage and lasts only until that is changed. text must not itself lie in storage, which is
// cleared first.
std::string_view unescaped(std::string_view text, std::string& storage, std::string_view newline) {
    if (text.find('\\') == std::string_view::npos) return text;
    storage.clear();
    PX_UNIT_ID::unescapeInto(text, newline, storage);
    return storage;
}

// item1.TEL;TYPE=home:555 gives the name TEL, the parameters TYPE=home and the value 555.
Line split(std::string_view line) {
    Line out;
    // Most lines have no quote before their first colon, and that colon is the one.
    std::size_t colon = line.find(':');
    // The first colon may lie inside quotes, as in X;P="a:b":c, so the line is scanned again with
    // quotes tracked, and the value is c.
    if (line.substr(0, colon).find('"') != std::string_view::npos) {
        bool quoted = false;
        colon = std::string_view::npos;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') quoted = !quoted;
            else if (line[i] == ':' && !quoted) {
                colon = i;
                break;
            }
        }
    }
    std::string_view head = line.substr(0, colon);
    if (colon != std::string_view::npos) {
        out.value = line.substr(colon + 1);
        out.hasValue = true;
    }
    const std::size_t semi = head.find(';');
    out.name = head.substr(0, semi);
    if (semi != std::string_view::npos) out.params = head.substr(semi + 1);
    // Drops a prefix up to the last dot of the name; the parameters are already cut off, so dots
    // in them do not matter.
    if (const std::size_t dot = out.name.rfind('.'); dot != std::string_view::npos)
        out.name = out.name.substr(dot + 1);
    return out;
}

// The first parameter of that name wins. A missing one and an empty one both give an empty view,
// and a piece without '=' is passed over.
std::string_view param(std::string_view params, std::string_view name) {
    std::string_view found;
    PX_UNIT_ID::eachParam(params, [&](std::string_view p) {
        const std::size_t eq = p.find('=');
        if (eq == std::string_view::npos || !equalsNoCase(p.substr(0, eq), name)) return false;
        found = PX_UNIT_ID::unquoted(p.substr(eq + 1));
        return true;
    });
    return found;
}

namespace { namespace PX_UNIT_ID {

// Calls f(token) for each type token of the parameters until it returns true.
template <class F>
void eachType(std::string_view params, F f) {
    // A piece without '=' counts as a type itself, and pieces named other than TYPE are skipped:
    // TYPE=home,work;PREF gives home, work and PREF.
    eachParam(params, [&](std::string_view p) {
        const std::size_t eq = p.find('=');
        std::string_view list = p;
        if (eq != std::string_view::npos) {
            if (!equalsNoCase(p.substr(0, eq), "TYPE")) return false;
            list = unquoted(p.substr(eq + 1));
        }
        std::size_t from = 0;
        // With <= an empty list still yields one empty token, so empty parameters do too.
        while (from <= list.size()) {
            std::size_t comma = list.find(',', from);
            if (comma == std::string_view::npos) comma = list.size();
            // True also ends the walk in eachParam, so no later parameter is looked at.
            if (f(unquoted(list.substr(from, comma - from)))) return true;
            from = comma + 1;
        }
        return false;
    });
}

}}  // namespace

bool hasType(std::string_view params, std::string_view token) {
    bool found = false;
    // The assignment is also the answer to eachType, which stops at the first match.
    PX_UNIT_ID::eachType(params, [&](std::string_view t) { return found = equalsNoCase(t, token); });
    return found;
}

std::vector<std::string_view> types(std::string_view params) {
    std::vector<std::string_view> out;
    types(params, out);
    return out;
}

// Tokens keep their order, case and duplicates, as views into params. Clearing out lets a caller
// reuse one vector for many lines.
void types(std::string_view params, std::vector<std::string_view>& out) {
    out.clear();
    PX_UNIT_ID::eachType(params, [&](std::string_view t) {
        out.push_back(t);
        return false;
    });
}

}  // namespace px::contentline
