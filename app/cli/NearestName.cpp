#include "app/cli/NearestName.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace corvala::cli {

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Levenshtein distance, one row at a time.
int editDistance(const std::string& a, const std::string& b)
{
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = static_cast<int>(j);
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::string nearestName(const std::string& typed, const std::vector<std::string>& known)
{
    const std::string word = lower(typed);
    // A clear abbreviation first: "--back" for "--background-color" when nothing
    // else starts so.
    std::vector<const std::string*> starting;
    for (const std::string& name : known) {
        if (lower(name).rfind(word, 0) == 0) {
            starting.push_back(&name);
        }
    }
    if (starting.size() == 1) {
        return *starting.front();
    }
    // Then a word that only one name holds: "--quality" in "--picture-quality".
    const std::size_t letters = word.find_first_not_of('-');
    const std::string bare = letters == std::string::npos ? std::string() : word.substr(letters);
    std::vector<const std::string*> holding;
    for (const std::string& name : known) {
        if (bare.size() >= 3 && lower(name).find(bare) != std::string::npos) {
            holding.push_back(&name);
        }
    }
    if (holding.size() == 1) {
        return *holding.front();
    }
    const std::string* best = nullptr;
    int bestDistance = INT_MAX;
    for (const std::string& name : known) {
        const int distance = editDistance(word, lower(name));
        if (distance < bestDistance) {
            best = &name;
            bestDistance = distance;
        }
    }
    // About one edit in three letters still reads as a typo; more is another word.
    const int allowed = std::max(2, static_cast<int>(word.size()) / 3);
    return best != nullptr && bestDistance <= allowed ? *best : std::string();
}

} // namespace corvala::cli
