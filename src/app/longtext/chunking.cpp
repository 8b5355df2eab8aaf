#include "app/longtext/chunking.h"

#include <algorithm>

#include <QChar>

namespace sifry::longtext {

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar::Nbsp; }
bool IsSlash(QChar c) { return c == u'/'; }

// A cut at `at` keeps a character and the marks that go with it together.
bool IsCharBoundary(QStringView line, qsizetype at) {
    if (at <= 0 || at >= line.size()) return true;
    const QChar next = line[at];
    if (next.isLowSurrogate() && line[at - 1].isHighSurrogate()) return false;
    return !next.isMark();
}

// Last position in (lo, hi] (and above 0) right after a character for which
// `after` holds, or -1.
template <typename Pred>
qsizetype LastCutAfter(QStringView line, qsizetype lo, qsizetype hi, Pred after) {
    lo = std::max<qsizetype>(lo, 0);
    for (qsizetype at = hi; at > lo; --at) {
        if (after(line[at - 1]) && IsCharBoundary(line, at)) return at;
    }
    return -1;
}

// `at`, or the nearest place before it (after `lo`) that splits no character.
qsizetype BoundaryAtOrBefore(QStringView line, qsizetype lo, qsizetype at) {
    for (qsizetype p = at; p > std::max<qsizetype>(lo, 0); --p) {
        if (IsCharBoundary(line, p)) return p;
    }
    return std::max<qsizetype>(at, 0);
}

qsizetype NextCut(QStringView line, qsizetype chunkStart, const ChunkRules& rules) {
    const qsizetype hi = std::min(chunkStart + rules.maxChunk, line.size());
    if (const qsizetype at = LastCutAfter(line, chunkStart + rules.maxChunk * 3 / 4, hi, IsBlank); at >= 0) {
        return at;
    }

    const qsizetype run = std::min(rules.maxRunChunk, rules.maxChunk);
    if (rules.rowLength > 0 && rules.rowLength <= run) {
        return BoundaryAtOrBefore(line, chunkStart, chunkStart + run / rules.rowLength * rules.rowLength);
    }
    const qsizetype runEnd = chunkStart + run;
    if (const qsizetype at = LastCutAfter(line, runEnd - run / 4, runEnd, IsSlash); at >= 0) return at;
    return BoundaryAtOrBefore(line, chunkStart, runEnd);
}

}  // namespace

QList<qsizetype> ChunkCuts(QStringView line, qsizetype prefix, const ChunkRules& rules) {
    ChunkRules r = rules;
    r.maxChunk = std::max<qsizetype>(r.maxChunk, 4);
    r.maxRunChunk = std::max<qsizetype>(r.maxRunChunk, 4);
    QList<qsizetype> cuts;
    qsizetype chunkStart = -std::max<qsizetype>(prefix, 0);
    while (true) {
        // The rest fits in one chunk when it is short, or not too long and
        // has a blank, so the layout finds places to wrap.
        const qsizetype rest = line.size() - chunkStart;
        if (rest <= r.maxRunChunk) break;
        if (rest <= r.maxChunk && LastCutAfter(line, chunkStart, line.size(), IsBlank) >= 0) break;
        const qsizetype cut = NextCut(line, chunkStart, r);
        if (cut >= line.size() || (!cuts.isEmpty() && cut <= cuts.last())) break;
        cuts.append(cut);
        chunkStart = cut;
    }
    return cuts;
}

QList<qsizetype> ChunkCuts(QStringView line, qsizetype prefix) { return ChunkCuts(line, prefix, ChunkRules{}); }

}  // namespace sifry::longtext
