#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <vector>

namespace server {

/// The rows whose text contains a given text, in row order, from lists of the rows holding each
/// three-byte sequence. Built once (add every row's text in order, then
/// finish()), read by any number of threads.
class TrigramIndex {
public:
    void add(QByteArrayView text);
    void finish();

    /// Calls `take(row)` for each row whose text contains `needle`, in ascending order, until it
    /// returns false. A needle of three bytes or more is looked for in the rows of its rarest
    /// trigram only; a shorter one in every row.
    template <class Take>
    void forEachMatch(QByteArrayView needle, Take take) const {
        if (needle.size() < 3) {
            for (int row = 0; row + 1 < int(textStart_.size()); ++row)
                if (contains(row, needle) && !take(row))
                    return;
            return;
        }
        const std::pair<const quint32*, const quint32*> rows = shortestList(needle);
        for (const quint32* row = rows.first; row != rows.second; ++row)
            if ((needle.size() == 3 || contains(int(*row), needle)) && !take(int(*row)))
                return;
    }

    qsizetype memoryBytes() const;

private:
    std::pair<const quint32*, const quint32*> shortestList(QByteArrayView needle) const;
    bool contains(int row, QByteArrayView needle) const;

    QByteArray texts_;
    std::vector<quint32> textStart_;             ///< per row, and one past the last
    QHash<quint32, quint32> trigrams_;           ///< three bytes → their list
    std::vector<quint32> listStart_, postings_;  ///< rows of list i: postings_[listStart_[i] ..]
};

}  // namespace server
