#pragma once
#include "game/service/Decoration.h"

#include <cstdint>
#include <string>

// One of the ten hidden objects, told apart by picture name. Until the
// player finds it, it carries a clickable highlight; the click records it as
// found for good in the player's trophies, hides it and has the playing
// scene open its dialog. A found one is invisible in every restaurant.
// With a picture that is none of the ten it is a plain decoration.
class Friend : public Decoration {
public:
    explicit Friend(const boost::shared_ptr<Qor2::PropertyNode>& node);

    bool OnClick() override;

    // 0..9, or -1 for a picture that is none of the ten.
    int32_t GetFriendIndex() const { return m_FriendIndex; }
    // "DIALOG_STAR" .. "DIALOG_EGG" by index; "DIALOG_STAR" outside 0..9.
    static const char* GetDialogKey(int32_t index);
    // The index of a picture name, -1 for none of the ten.
    static int32_t FindFriendIndex(const std::string& imageName);

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    int32_t m_FriendIndex;
};
