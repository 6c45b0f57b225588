// What a house and a vehicle share: a row bought once, with money or with gems, that raises the
// maximum of every need bar and then leaves the shop for good.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"
#include "platform/SavedKey.h"

namespace lifelong {

class GameManager;

class Asset : public Component {
public:
    std::string ContentName() const override { return _name; }

    void LoadDatas();
    void Bought();
    bool isBuyed() const;
    std::string AssetName(Language language) const { return names.Pick(language, _name); }
    // The gem price: the money price divided by 100, the remainder dropped.
    std::int32_t GemPrice() const { return _price / 100; }

    std::string _name;
    std::int32_t _price = 0;
    std::string _sprite;
    std::uint8_t _maxValue = 0;
    Translations names;
    CountedText MaxBars_LN;  // "+{0} max bars": what owning it adds to each bar's top

protected:
    // The fields, parts and name check of a house or vehicle row whose buttons call `buyAction`.
    static void RegisterAsset(ComponentType& type, const std::string& buyAction);
    // "YES" under the bare name once bought; one declaration per kind, so a house and a vehicle
    // of one name are caught as a clash.
    virtual const SavedStringPattern& BoughtKey() const = 0;

private:
    GameManager* manager_ = nullptr;
    SceneObject* _nameText = nullptr;
    SceneObject* _priceText = nullptr;
    SceneObject* _maxValueText = nullptr;
    SceneObject* _gemPriceText = nullptr;
    SceneObject* _image = nullptr;
    SceneObject* _buyButtonCash = nullptr;
    SceneObject* _buyButtonGem = nullptr;
};

}  // namespace lifelong
