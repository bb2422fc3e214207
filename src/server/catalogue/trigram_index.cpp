/*
 * Builds and queries a substring index over byte texts, one text per row. add() appends each row's
 * text to a single shared buffer and records where it starts. finish() then closes the last row
 * and builds, for each distinct three-byte sequence, a list of the rows holding it, in ascending
 * row order; all lists are packed into postings_ and located through listStart_. A lookup takes
 * the shortest list among the needle's trigrams and checks each candidate row against its full
 * text. Every row must be added before finish(), and nothing added after it.
 */
#include "server/catalogue/trigram_index.h"

#include <algorithm>
#include <cstring>

namespace server {

namespace {

// Packs three bytes into the low 24 bits, first byte highest; each goes through uchar so bytes of
// 0x80 and above don't sign-extend into the upper bits. The caller must leave three readable bytes
// at `at`.
quint32 trigramAt(const char* at) {
    return quint32(uchar(at[0])) << 16 | quint32(uchar(at[1])) << 8 | quint32(uchar(at[2]));
}

}  // namespace

void TrigramIndex::add(QByteArrayView text) {
    // A row's number is its position in textStart_, so rows must be added in order; offsets are
    // held as quint32.
    textStart_.push_back(quint32(texts_.size()));
    texts_.append(text.data(), text.size());
}

void TrigramIndex::finish() {
    // The closing offset lets every row, the last included, find its end as textStart_[row + 1].
    textStart_.push_back(quint32(texts_.size()));
    texts_.squeeze();
    const int rows = int(textStart_.size()) - 1;
    // Two passes: count the rows of each trigram, then write them; a row counts once per trigram.
    std::vector<quint32> counts, lastRow;
    // Visits each overlapping three-byte window of each row: "ABCD" gives ABC then BCD; a row
    // shorter than three bytes gives none.
    auto forEachTrigram = [&](auto visit) {
        for (int row = 0; row < rows; ++row)
            for (quint32 at = textStart_[size_t(row)]; at + 3 <= textStart_[size_t(row) + 1]; ++at)
                visit(row, trigramAt(texts_.constData() + at));
    };
    // New trigrams take the next list number. lastRow makes a row count once per trigram even when
    // the trigram repeats in it ("AAAA" yields AAA twice); this works because rows arrive in
    // ascending order.
    forEachTrigram([&](int row, quint32 trigram) {
        auto it = trigrams_.constFind(trigram);
        if (it == trigrams_.cend()) {
            it = trigrams_.insert(trigram, quint32(counts.size()));
            counts.push_back(0);
            lastRow.push_back(quint32(-1));
        }
        if (lastRow[it.value()] != quint32(row)) {
            lastRow[it.value()] = quint32(row);
            ++counts[it.value()];
        }
    });
    // Prefix sums: counts {2, 1, 3} give listStart_ {0, 2, 3, 6}, so list 1 is postings_[2..3).
    listStart_.assign(counts.size() + 1, 0);
    for (size_t i = 0; i < counts.size(); ++i)
        listStart_[i + 1] = listStart_[i] + counts[i];
    postings_.resize(listStart_.back());
    // next is each list's write position. lastRow is reset so the second pass skips exactly the
    // repeats the first skipped, filling each list to its counted size.
    std::vector<quint32> next(listStart_.begin(), listStart_.end() - 1);
    std::fill(lastRow.begin(), lastRow.end(), quint32(-1));
    forEachTrigram([&](int row, quint32 trigram) {
        const quint32 list = trigrams_.value(trigram);
        if (lastRow[list] != quint32(row)) {
            lastRow[list] = quint32(row);
            postings_[next[list]++] = quint32(row);
        }
    });
}

// A needle trigram absent from the index means no row can contain the needle, so an empty range
// returns at once. Needles shorter than three bytes also get an empty range; forEachMatch scans
// every row for those instead.
std::pair<const quint32*, const quint32*> TrigramIndex::shortestList(QByteArrayView needle) const {
    std::pair<const quint32*, const quint32*> best(nullptr, nullptr);
    for (qsizetype at = 0; at + 3 <= needle.size(); ++at) {
        const auto it = trigrams_.constFind(trigramAt(needle.data() + at));
        if (it == trigrams_.cend())
            return {nullptr, nullptr};
        const quint32* begin = postings_.data() + listStart_[it.value()];
        const quint32* end = postings_.data() + listStart_[it.value() + 1];
        if (!best.first || end - begin < best.second - best.first)
            best = {begin, end};
    }
    return best;
}

// The search is bounded by the row's own slice, so a match can't span two neighbouring rows'
// texts.
bool TrigramIndex::contains(int row, QByteArrayView needle) const {
    const QByteArrayView text(texts_.constData() + textStart_[size_t(row)],
                              textStart_[size_t(row) + 1] - textStart_[size_t(row)]);
    return text.indexOf(needle) >= 0;
}

// Each hash entry is counted as its key and value plus 8 bytes, an estimate of the table's
// overhead.
qsizetype TrigramIndex::memoryBytes() const {
    return texts_.capacity() +
           qsizetype((textStart_.capacity() + listStart_.capacity() + postings_.capacity()) *
                     sizeof(quint32)) +
           trigrams_.capacity() * qsizetype(2 * sizeof(quint32) + 8);
}

}  // namespace server
