#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace Data {

// Reads the `{"Items": [...]}` shape that palette files use.
class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    // The Items array of `json`, each entry read by the from_json of T. Throws the reader's
    // nlohmann::json::exception when the text is not an object of that shape.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        const nlohmann::json document = nlohmann::json::parse(json);
        if (!document.is_object() || !document.contains("Items"))
            throw nlohmann::json::other_error::create(501, "the text has no \"Items\" member",
                                                      &document);
        Wrapper<T> wrapper;
        wrapper.Items = document.at("Items").get<std::vector<T>>();
        return std::move(wrapper.Items);
    }
};

}  // namespace Data
