#include "content/History.h"

namespace Content {

void History::Jumped(const Place &from)
{
    back_.push_back(from);
    forward_.clear();
}

std::optional<Place> History::Back(const Place &current)
{
    if (back_.empty())
        return std::nullopt;
    const Place to = back_.back();
    back_.pop_back();
    forward_.push_back(current);
    return to;
}

std::optional<Place> History::Forward(const Place &current)
{
    if (forward_.empty())
        return std::nullopt;
    const Place to = forward_.back();
    forward_.pop_back();
    back_.push_back(current);
    return to;
}

}  // namespace Content
