#include "table/csv.h"

namespace maillor {

char detectSeparator(std::string_view firstBytes) {
    bool semicolon = false;
    bool tab = false;
    bool comma = false;
    bool inQuotes = false;
    bool fieldStart = true;
    for (std::size_t i = 0; i < firstBytes.size(); ++i) {
        const char c = firstBytes[i];
        if (inQuotes) {
            if (c == '"') {
                if (i + 1 < firstBytes.size() && firstBytes[i + 1] == '"') {
                    ++i;
                } else {
                    inQuotes = false;
                }
            }
            continue;
        }
        if (c == '\n' || c == '\r') {
            break;
        }
        // The separator is not known yet: a quote opens a field after any of them.
        if (c == '"' && fieldStart) {
            inQuotes = true;
            continue;
        }
        fieldStart = c == ';' || c == '\t' || c == ',';
        semicolon = semicolon || c == ';';
        tab = tab || c == '\t';
        comma = comma || c == ',';
    }
    if (semicolon) {
        return ';';
    }
    if (tab) {
        return '\t';
    }
    return comma ? ',' : ';';
}

SeparatorLine separatorLine(std::string_view bytes) {
    constexpr std::string_view kSep = "sep=";
    if (bytes.size() < kSep.size() + 2 || bytes.substr(0, kSep.size()) != kSep) {
        return {};
    }
    const char separator = bytes[kSep.size()];
    if (separator == '\0' || separator == '"' || separator == '\r' || separator == '\n') {
        return {};
    }
    const std::size_t end = kSep.size() + 1;
    if (bytes[end] == '\n') {
        return {end + 1, separator};
    }
    if (bytes[end] == '\r') {
        const bool crlf = end + 1 < bytes.size() && bytes[end + 1] == '\n';
        return {end + (crlf ? 2 : 1), separator};
    }
    return {};
}

void RecordScanner::reset() {
    state_ = State::FieldStart;
    fields_ = 1;
    breaks_ = 0;
    breaksAtOpen_ = 0;
    afterQuotedCR_ = false;
    lastWasBreak_ = false;
}

// Counts the lines a quoted field spans, so that messages can name lines of the file.
void RecordScanner::quotedByte(char c) {
    if (c == '\r' || (c == '\n' && !afterQuotedCR_)) {
        ++breaks_;
    }
    afterQuotedCR_ = c == '\r';
    lastWasBreak_ = c == '\r' || c == '\n';
}

bool RecordScanner::findEnd(std::string_view data, std::size_t& pos, End& end) {
    const char separator = separator_;
    std::size_t i = pos;
    const std::size_t size = data.size();
    auto found = [&](std::size_t contentEnd, std::size_t next) {
        end.contentEnd = contentEnd;
        end.next = next;
        end.fields = fields_;
        end.breaks = breaks_;
        reset();
        pos = next;
        return true;
    };
    while (i < size) {
        if (state_ == State::Unquoted) {
            // The common case, kept tight: plain bytes up to a separator or a line end.
            while (i < size && data[i] != separator && data[i] != '\n' && data[i] != '\r') {
                ++i;
            }
            if (i == size) {
                break;
            }
        }
        const char c = data[i];
        switch (state_) {
        case State::Unquoted:
        case State::FieldStart:
        case State::QuoteInQuoted:
            if (c == separator) {
                ++fields_;
                state_ = State::FieldStart;
            } else if (c == '\n') {
                return found(i, i + 1);
            } else if (c == '\r') {
                state_ = State::AfterCR;
                crAt_ = i;
            } else if (c == '"') {
                if (state_ == State::FieldStart) {
                    breaksAtOpen_ = breaks_;
                }
                state_ = State::Quoted; // an opening quote, or the second of a doubled one
            } else {
                state_ = State::Unquoted;
            }
            break;
        case State::Quoted:
            if (c == '"') {
                state_ = State::QuoteInQuoted;
            }
            quotedByte(c);
            break;
        case State::AfterCR:
            return found(crAt_, c == '\n' ? i + 1 : i);
        }
        ++i;
    }
    pos = size;
    return false;
}

RecordScanner::End RecordScanner::finish(std::size_t dataSize) {
    End end;
    if (state_ == State::AfterCR) {
        end.contentEnd = crAt_;
        end.next = crAt_ + 1;
    } else {
        end.contentEnd = dataSize;
        end.next = dataSize;
    }
    end.fields = fields_;
    end.breaks = breaks_;
    end.breaksBeforeOpen = breaksAtOpen_;
    end.endsOnBreak = lastWasBreak_;
    reset();
    return end;
}

void RecordScanner::shift(std::size_t offset) {
    if (state_ == State::AfterCR) {
        crAt_ -= offset;
    }
}

bool opensQuote(std::string_view records, char separator) {
    for (std::size_t at = records.find('"'); at != std::string_view::npos;
         at = records.find('"', at + 1)) {
        const char before = at == 0 ? '\n' : records[at - 1];
        if (before == separator || before == '\n' || before == '\r') {
            return true;
        }
    }
    return false;
}

void splitFields(std::string_view record, char separator, std::vector<FieldSpan>& fields) {
    fields.clear();
    std::size_t i = 0;
    const std::size_t size = record.size();
    while (true) {
        FieldSpan field;
        field.begin = i;
        if (i < size && record[i] == '"') {
            field.quoted = true;
            ++i;
            while (i < size) {
                if (record[i] == '"') {
                    if (i + 1 < size && record[i + 1] == '"') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        }
        while (i < size && record[i] != separator) {
            ++i;
        }
        field.end = i;
        fields.push_back(field);
        if (i == size) {
            return;
        }
        ++i; // the separator
    }
}

std::string fieldText(std::string_view record, const FieldSpan& field) {
    const std::string_view raw = record.substr(field.begin, field.end - field.begin);
    if (!field.quoted) {
        return std::string(raw);
    }
    std::string text;
    text.reserve(raw.size());
    std::size_t i = 1;
    for (; i < raw.size(); ++i) {
        if (raw[i] == '"') {
            if (i + 1 < raw.size() && raw[i + 1] == '"') {
                text.push_back('"');
                ++i;
                continue;
            }
            ++i;
            break;
        }
        text.push_back(raw[i]);
    }
    text.append(raw.substr(i < raw.size() ? i : raw.size()));
    return text;
}

void appendField(std::string& out, std::string_view text, char separator) {
    bool plain = true;
    for (const char c : text) {
        if (c == separator || c == '"' || c == '\r' || c == '\n') {
            plain = false;
            break;
        }
    }
    if (plain) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (const char c : text) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

std::string_view fieldView(std::string_view record, const FieldSpan& field, std::string& scratch) {
    if (!field.quoted) {
        return record.substr(field.begin, field.end - field.begin);
    }
    scratch = fieldText(record, field);
    return scratch;
}

} // namespace maillor
