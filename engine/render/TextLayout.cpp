#include "engine/render/TextLayout.h"

namespace sprig {

namespace {
// Byte length of the UTF-8 sequence that starts with `lead` (1 for stray continuation bytes, so
// that broken text still advances).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::size_t nextCharacter(const std::string& text, std::size_t at) {
    const std::size_t next = at + sequenceLength(static_cast<unsigned char>(text[at]));
    return next > text.size() ? text.size() : next;
}

// Splits a word that is too wide alone into pieces that fit, at least one character each.
void breakWord(const std::string& word, int maxWidth, const MeasureText& measure, std::vector<std::string>& lines) {
    std::size_t start = 0;
    while (start < word.size()) {
        std::size_t end = nextCharacter(word, start);
        while (end < word.size()) {
            const std::size_t longer = nextCharacter(word, end);
            if (measure(word.substr(start, longer - start)) > maxWidth) break;
            end = longer;
        }
        lines.push_back(word.substr(start, end - start));
        start = end;
    }
}

void wrapParagraph(const std::string& paragraph, int maxWidth, const MeasureText& measure,
                   std::vector<std::string>& lines) {
    if (maxWidth <= 0 || measure(paragraph) <= maxWidth) {
        lines.push_back(paragraph);
        return;
    }
    std::string line;
    bool lineHasWord = false;
    std::size_t at = 0;
    while (at <= paragraph.size()) {
        // Each word with the spaces before it, so that spacing inside a line stays as written.
        std::size_t wordStart = paragraph.find_first_not_of(' ', at);
        if (wordStart == std::string::npos) break;
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string::npos) wordEnd = paragraph.size();
        const std::string spaces = paragraph.substr(at, wordStart - at);
        const std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
        at = wordEnd;

        if (lineHasWord && measure(line + spaces + word) <= maxWidth) {
            line += spaces + word;
            continue;
        }
        if (lineHasWord) lines.push_back(line);
        // A new line starts with the word itself: the spaces at the break are dropped.
        const std::string start = lineHasWord ? word : spaces + word;
        if (measure(start) <= maxWidth) {
            line = start;
        } else {
            breakWord(word, maxWidth, measure, lines);
            line = lines.back();
            lines.pop_back();
        }
        lineHasWord = true;
    }
    lines.push_back(line);
}
}  // namespace

std::vector<std::string> breakLines(const std::string& text, int maxWidth, const MeasureText& measure) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        wrapParagraph(paragraph, maxWidth, measure, lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

int alignedLineStart(TextAlignment alignment, int lineWidth, int boxWidth) {
    switch (alignment) {
        case TextAlignment::Left: return 0;
        case TextAlignment::Center: return (boxWidth - lineWidth) / 2;
        case TextAlignment::Right: return boxWidth - lineWidth;
    }
    return 0;
}

}  // namespace sprig
