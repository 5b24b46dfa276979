/*
 * Builds a row with an optional bold prefix label and a text label. The frame owns the labels as
 * child windows, while the bold font belongs to the note and is deleted by it.
 */
#include "toolkit/KUINote.h"
#include "toolkit/KUIText.h"

FXIMPLEMENT(KUINote, FXHorizontalFrame, nullptr, 0)

KUINote::KUINote(FXComposite* p, const atr_String& text, FXuint opts)
    : FXHorizontalFrame(p, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2, 4, 0) {
  if (opts & KUINOTE_PREFIXED) {
    prefix = new FXLabel(this, "Note:", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    FXFontDesc desc;
    // Copies the normal font's description and changes only the weight, so the prefix matches the
    // text.
    getApp()->getNormalFont()->getFontDesc(desc);
    desc.weight = FXFont::Bold;
    boldFont = new FXFont(getApp(), desc);
    prefix->setFont(boldFont);
  }
  label = new FXLabel(this, KUIText::display(text.Text()), nullptr, LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_CENTER_Y, 0,
                      0, 0, 0, 0, 0, 0, 0);
}

KUINote::~KUINote() {
  // The label goes with the frame; the font is not the label's.
  if (prefix) prefix->setFont(getApp()->getNormalFont());
  delete boldFont;
}

void KUINote::create() {
  if (boldFont) boldFont->create();
  FXHorizontalFrame::create();
}

FXString KUINote::getText() const { return label->getText(); }

void KUINote::setText(const atr_String& text) { label->setText(KUIText::display(text.Text())); }
