#pragma once
// Back and forward over the view's jumps (a volume, an entry, a find hit), as
// in a browser: a jump records where the view was; going back returns there
// and keeps the way forward, until a new jump drops it.
#include <optional>
#include <vector>

namespace Content {

// Where the reader stands: the page showing, the view's top line, its
// selection (view offsets). The history keeps the fields as given; topLine
// may as well hold the view offset of the character on the top line, which
// stays right through a zoom where a line number would not.
struct Place {
    int page = 0;
    int topLine = 0;
    int selStart = 0;
    int selLength = 0;
    friend bool operator==(const Place &, const Place &) = default;
};

class History {
public:
    // Before a jump: from is where the view stands now. The forward list goes.
    void Jumped(const Place &from);
    // The place to return to, with current kept for Forward; nothing when
    // there is no jump to go back over.
    std::optional<Place> Back(const Place &current);
    // The place Back left, with current kept for Back; nothing when there is
    // none.
    std::optional<Place> Forward(const Place &current);
    bool CanGoBack() const { return !back_.empty(); }
    bool CanGoForward() const { return !forward_.empty(); }

private:
    std::vector<Place> back_;
    std::vector<Place> forward_;
};

}  // namespace Content
