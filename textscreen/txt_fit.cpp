/*
 * Fits UTF-8 text to a column width, by cutting out its middle or by breaking its lines. Wrapping
 * takes the text one newline-delimited line at a time, splits an overlong line into pieces and
 * fills output lines greedily. Each piece first goes through the shortener, so none is wider than
 * a line. Widths count characters while cuts need byte offsets, hence the conversions between the
 * two.
 */
#include "txt_fit.h"

#include <string_view>
#include <vector>

#include "txt_utf8.h"

namespace
{

constexpr std::string_view kEllipsis = "...";

unsigned int Length(std::string_view text)
{
    // The copy supplies the terminating null that a view into a longer line lacks.
    return TXT_UTF8_Strlen(std::string(text).c_str());
}

// The bytes of the first n characters of text.
size_t PrefixBytes(const std::string &text, unsigned int n)
{
    return static_cast<size_t>(TXT_UTF8_SkipChars(text.c_str(), n) - text.c_str());
}

bool IsPathSeparator(char c)
{
    return c == '/' || c == '\\';
}

// A piece of a line that a break may end: the spaces before it and its
// text, which runs up to a space or through a path separator.
struct Piece
{
    std::string_view spaces;
    std::string_view text;
};

std::vector<Piece> SplitPieces(std::string_view line)
{
    std::vector<Piece> pieces;
    size_t i = 0;

    while (i < line.size())
    {
        const size_t start = i;
        while (i < line.size() && line[i] == ' ')
        {
            ++i;
        }
        const size_t text_start = i;
        while (i < line.size() && line[i] != ' ' && !IsPathSeparator(line[i]))
        {
            ++i;
        }
        // A separator stays with the text before it: "a/b c" gives "a/", "b" and " c". Spaces at
        // the line's end form a last piece with empty text.
        if (i < line.size() && IsPathSeparator(line[i]))
        {
            ++i;
        }
        pieces.push_back(
            {line.substr(start, text_start - start), line.substr(text_start, i - text_start)});
    }
    return pieces;
}

void WrapLine(std::string_view line, unsigned int width, std::string &out)
{
    if (Length(line) <= width)
    {
        out += line;
        return;
    }
    std::string current;
    unsigned int current_len = 0;
    bool first = true;

    for (const Piece &piece : SplitPieces(line))
    {
        const std::string text = TXT_ShortenText(std::string(piece.text).c_str(), width);
        const unsigned int text_len = Length(text);
        // A space is one byte and one column, so the byte count serves as the width.
        const unsigned int spaces_len = static_cast<unsigned int>(piece.spaces.size());
        const bool fits = current_len + spaces_len + text_len <= width;

        // No break comes before the first piece, which would put out an empty line; if its leading
        // spaces make it too wide, they are dropped instead.
        if (!first && !fits)
        {
            // the spaces of the break go, and so do spaces at the end
            if (text.empty())
            {
                continue;
            }
            out += current;
            out += '\n';
            current.clear();
            current_len = 0;
        }
        else if (fits)
        {
            current += piece.spaces;
            current_len += spaces_len;
        }
        current += text;
        current_len += text_len;
        first = false;
    }
    out += current;
}

} // namespace

std::string TXT_ShortenText(const char *text, unsigned int width)
{
    const std::string whole(text);
    const unsigned int n = TXT_UTF8_Strlen(text);

    if (n <= width)
    {
        return whole;
    }
    const unsigned int ellipsis = static_cast<unsigned int>(kEllipsis.size());
    if (width <= ellipsis)
    {
        return whole.substr(0, PrefixBytes(whole, width));
    }
    const unsigned int keep = width - ellipsis;
    // An odd character goes to the head: ten characters "abcdefghij" in width 8 keep 5, 3 in front
    // and 2 behind, giving "abc...ij".
    const unsigned int head = (keep + 1) / 2;
    const size_t tail_start = PrefixBytes(whole, n - (keep - head));

    return whole.substr(0, PrefixBytes(whole, head)) + std::string(kEllipsis) +
           whole.substr(tail_start);
}

std::string TXT_WrapText(const char *text, unsigned int width)
{
    std::string out;
    std::string_view rest(text);

    for (;;)
    {
        const size_t end = rest.find('\n');
        // On the last line end is npos, and substr then takes all that remains.
        WrapLine(rest.substr(0, end), width, out);
        if (end == std::string_view::npos)
        {
            return out;
        }
        out += '\n';
        rest.remove_prefix(end + 1);
    }
}
