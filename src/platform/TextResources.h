// Text resources loaded by name (the countries lists "Countries_<Language>").
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lifelong {

class TextResources {
public:
    void Add(std::string name, std::string text) { texts_[std::move(name)] = std::move(text); }
    std::optional<std::string> Load(std::string_view name) const;

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace lifelong
