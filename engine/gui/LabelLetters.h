#pragma once
#include "engine/core/QorVector.h"
#include "engine/gui/Label.h"

#include <boost/shared_ptr.hpp>

namespace Qor2 {

class BitmapFont;

// A label that shows every visible letter as a child sprite of its own,
// holding a picture of the glyph with all font layers, so that letters can
// be moved, scaled or turned one by one. The letters are rebuilt on the
// next draw after a change, or at once by Layout. The object factory's type
// "LabelLetters".
class LabelLetters : public Label {
public:
    explicit LabelLetters(const boost::shared_ptr<PropertyNode>& node);
    ~LabelLetters() override;

    void SetText(const UTF8String& text) override;
    // Keeps the font as a bitmap font too; another kind makes no letters.
    void SetFont(const boost::shared_ptr<Font>& font) override;
    // Rebuilds the letters when they are out of date; draws nothing itself.
    void Render(Graphics& graphics) override;

    // Lays the text out and builds one sprite per visible letter into the
    // list, shifted by the offset, as children of this label.
    void Layout(QorVector<SmartPtr<Sprite>>& letters, float offsetX, float offsetY);
    // Marks the letters obsolete for the purge and forgets them.
    void ClearLetters();

    QorVector<SmartPtr<Sprite>>& GetLetters() { return m_Letters; }
    bool IsDirty() const { return m_Dirty; }
    const boost::shared_ptr<BitmapFont>& GetBitmapFont() const { return m_BitmapFont; }

    // The colour the letter pictures are cleared to (with alpha 0), so that
    // their transparent rims blend towards the text's colour.
    Color GetClearColor() const;

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    // Draws every layer of the glyph into the letter's picture.
    void DrawLetter(Image& picture, uint32_t resolved);

    QorVector<SmartPtr<Sprite>> m_Letters;
    bool m_Dirty = true;
    boost::shared_ptr<BitmapFont> m_BitmapFont;
};

} // namespace Qor2
