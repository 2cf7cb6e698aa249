#ifndef KVX_XML_STATE_TEXTPARTSINORDER_P_H
#define KVX_XML_STATE_TEXTPARTSINORDER_P_H

#include <QByteArray>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

/// The parts of one text, made by a few helper threads and the calling thread in whatever
/// order they come, and taken by the calling thread in the text's order, each as soon as it
/// is made: the text is handed on while its later parts are still being made.
class TextPartsInOrder {
public:
    using Maker = std::function<QByteArray()>;

    /// Room for `count` parts, none of them known yet; up to `helpers` threads make them
    /// besides the calling one (fewer when not as many are free). The threads are kept for
    /// the program's life and shared by every text made so.
    TextPartsInOrder(std::size_t count, int helpers);
    /// Drops the parts not begun and waits for the helpers, which end the part they make.
    ~TextPartsInOrder();

    TextPartsInOrder(const TextPartsInOrder&) = delete;
    TextPartsInOrder& operator=(const TextPartsInOrder&) = delete;

    /// Makes part `index` with `make`, which may run on any of the threads; parts given
    /// earlier are begun first.
    void give(std::size_t index, Maker make);
    /// Every part is given: the helpers end once none is left to begin.
    void close();
    /// The text of part `index`, once made; meanwhile this thread makes parts not begun.
    /// What the part's maker threw is thrown here.
    QByteArray take(std::size_t index);

private:
    struct Part {
        Maker make;
        QByteArray text;
        std::exception_ptr error;
        bool made = false;
    };

    /// What a helper thread does: makes parts until none is left, then says it is done.
    void help();
    /// Makes the first part not begun, with `lock` held before and after, not meanwhile.
    void makeNext(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Part> m_parts;
    /// The indexes of the parts given and not begun, the next first.
    std::deque<std::size_t> m_waiting;
    bool m_closed = false;
    /// The helpers that have not ended.
    int m_helpers = 0;
};

#endif
