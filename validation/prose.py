"""Paragraphs wrapped at 76 columns, again after numbers were put into them."""

import textwrap


def fill(paragraph, indent=""):
    """One paragraph wrapped at 76 columns; `indent` leads the lines after
    the first (the hanging indent of a list item)."""
    return textwrap.fill(" ".join(paragraph.split()), width=76, subsequent_indent=indent,
                         break_long_words=False, break_on_hyphens=False)


def reflow(text):
    """Text blocks wrapped again after numbers were put into them; tables,
    headings and pictures are left as they are."""
    blocks = []
    for block in text.split("\n\n"):
        if block.startswith(("|", "#", "![")):
            blocks.append(block)
        elif block.startswith("- "):
            items = ("\n" + block).split("\n- ")[1:]
            blocks.append("\n".join(fill("- " + item, "  ") for item in items))
        else:
            blocks.append(fill(block))
    return "\n\n".join(blocks)
