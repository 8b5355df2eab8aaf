#!/usr/bin/env python3
"""Draws the command icons as pixel art on a 16x16 grid and writes them as
SVG (one filled path per colour, every edge on the pixel grid, so the icons
are crisp at 16x16 and scale cleanly).

Run from this folder after changing a drawing: python3 make_icons.py
"""

COLOURS = {
    "k": "#1d2733",  # ink (icons.cpp lightens exactly this colour on dark palettes)
    "b": "#1c64c8",  # blue
    "o": "#e07800",  # orange
    "r": "#d2302a",  # red
    "g": "#23884a",  # green
    "a": "#7d8894",  # grey
    "l": "#c3cad2",  # light grey
    "w": "#ffffff",  # white
}

FONT_5X7 = {
    "A": [".kkk.", "k...k", "k...k", "kkkkk", "k...k", "k...k", "k...k"],
    "B": ["kkkk.", "k...k", "k...k", "kkkk.", "k...k", "k...k", "kkkk."],
    "C": [".kkk.", "k...k", "k....", "k....", "k....", "k...k", ".kkk."],
    "D": ["kkkk.", "k...k", "k...k", "k...k", "k...k", "k...k", "kkkk."],
    "Z": ["kkkkk", "....k", "...k.", "..k..", ".k...", "k....", "kkkkk"],
    "1": ["..k..", ".kk..", "k.k..", "..k..", "..k..", "..k..", "kkkkk"],
    "2": [".kkk.", "k...k", "....k", "...k.", "..k..", ".k...", "kkkkk"],
    # lower case sits on the same baseline: blank top rows
    "a": [".....", ".....", ".kkk.", "....k", ".kkkk", "k...k", ".kkkk"],
    "c": [".....", ".....", ".kkk.", "k....", "k....", "k....", ".kkk."],
    "v": ["k...k", ".k.k.", "..k..", ".....", ".....", ".....", "....."],  # caron, drawn above "c"
}

FONT_3X5 = {
    "A": [".k.", "k.k", "kkk", "k.k", "k.k"],
    "B": ["kk.", "k.k", "kk.", "k.k", "kk."],
    "C": [".kk", "k..", "k..", "k..", ".kk"],
    "D": ["kk.", "k.k", "k.k", "k.k", "kk."],
    "K": ["k.k", "k.k", "kk.", "k.k", "k.k"],
    "L": ["k..", "k..", "k..", "k..", "kkk"],
    "M": ["k.k", "kkk", "kkk", "k.k", "k.k"],
    "Q": [".k.", "k.k", "k.k", "kk.", ".kk"],
    "X": ["k.k", "k.k", ".k.", "k.k", "k.k"],
    "0": ["kkk", "k.k", "k.k", "k.k", "kkk"],
    "1": [".k.", "kk.", ".k.", ".k.", "kkk"],
    "2": ["kk.", "..k", ".k.", "k..", "kkk"],
    "3": ["kk.", "..k", ".k.", "..k", "kk."],
}


class Canvas:
    def __init__(self):
        self.cells = [["."] * 16 for _ in range(16)]

    def px(self, x, y, c):
        if 0 <= x < 16 and 0 <= y < 16:
            self.cells[y][x] = c

    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.px(xx, yy, c)

    def frame(self, x, y, w, h, c):
        self.rect(x, y, w, 1, c)
        self.rect(x, y + h - 1, w, 1, c)
        self.rect(x, y, 1, h, c)
        self.rect(x + w - 1, y, 1, h, c)

    def glyph(self, font, ch, x, y, c="k"):
        for dy, row in enumerate(font[ch]):
            for dx, bit in enumerate(row):
                if bit != ".":
                    self.px(x + dx, y + dy, c)

    def text(self, font, s, x, y, colours, gap=1):
        for i, ch in enumerate(s):
            w = len(font[ch][0])
            self.glyph(font, ch, x, y, colours[i % len(colours)])
            x += w + gap

    # Arrows: a one-pixel shaft to the tip (x1, y1) with a filled head or,
    # for short arrows, an open chevron head.
    def _head(self, tip_x, tip_y, dx, dy, c, head, open_head):
        # (dx, dy) points back from the tip along the shaft
        for i in range(head):
            for j in range(-i, i + 1):
                if open_head and abs(j) != i:
                    continue
                if dx:
                    self.px(tip_x + dx * i, tip_y + j, c)
                else:
                    self.px(tip_x + j, tip_y + dy * i, c)

    def arrow_right(self, x0, x1, y, c, head=3, open_head=False):
        self.rect(x0, y, x1 - x0 + 1, 1, c)
        self._head(x1, y, -1, 0, c, head, open_head)

    def arrow_left(self, x0, x1, y, c, head=3, open_head=False):
        self.rect(x1, y, x0 - x1 + 1, 1, c)
        self._head(x1, y, 1, 0, c, head, open_head)

    def arrow_down(self, x, y0, y1, c, head=3, open_head=False):
        self.rect(x, y0, 1, y1 - y0 + 1, c)
        self._head(x, y1, 0, -1, c, head, open_head)

    def arrow_up(self, x, y0, y1, c, head=3, open_head=False):
        self.rect(x, y1, 1, y0 - y1 + 1, c)
        self._head(x, y1, 0, 1, c, head, open_head)

    def svg(self):
        paths = []
        for colour in COLOURS:
            parts = []
            for y, row in enumerate(self.cells):
                x = 0
                while x < 16:
                    if row[x] == colour:
                        start = x
                        while x < 16 and row[x] == colour:
                            x += 1
                        parts.append(f"M{start} {y}h{x - start}v1h-{x - start}z")
                    else:
                        x += 1
            if parts:
                paths.append(f'  <path fill="{COLOURS[colour]}" d="{"".join(parts)}"/>')
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" '
                'viewBox="0 0 16 16" shape-rendering="crispEdges">\n'
                + "\n".join(paths) + "\n</svg>\n")


def latin_to_morse(c):
    c.glyph(FONT_5X7, "A", 1, 1)
    c.arrow_down(12, 1, 7, "b")
    c.rect(1, 11, 3, 3, "k")      # dot
    c.rect(6, 11, 9, 3, "k")      # dash


def morse_to_latin(c):
    c.rect(1, 2, 3, 3, "k")
    c.rect(6, 2, 9, 3, "k")
    c.arrow_down(12, 7, 13, "b")
    c.glyph(FONT_5X7, "A", 1, 8)


def reverse_text(c):
    c.text(FONT_3X5, "ABC", 2, 2, ["k"])
    c.arrow_left(13, 2, 11, "b")


def shift_letters(c):
    c.glyph(FONT_5X7, "A", 0, 4)
    c.arrow_right(6, 9, 7, "b", open_head=True)
    c.glyph(FONT_5X7, "D", 11, 4)


def pad_random(c):
    c.text(FONT_3X5, "AQBX", 0, 2, ["k", "o"])
    c.text(FONT_3X5, "CKDM", 0, 9, ["k", "o"])


def skip_characters(c):
    c.text(FONT_3X5, "AQBX", 0, 2, ["k", "o"])
    for x in (4, 12):   # strike out the padding letters
        c.rect(x - 1, 4, 5, 1, "r")
    c.text(FONT_3X5, "AB", 0, 10, ["k"])
    c.arrow_left(15, 9, 12, "b")


def columns_down(c):
    c.frame(0, 0, 16, 16, "a")
    for x in (3, 7, 11):
        c.arrow_down(x + 1, 2, 13, "b", head=2)


def columns_down_up(c):
    c.frame(0, 0, 16, 16, "a")
    c.rect(3, 2, 1, 11, "b")          # down
    c.rect(3, 12, 5, 1, "b")
    c.rect(7, 3, 1, 10, "b")          # up
    c.rect(7, 3, 5, 1, "b")
    c.arrow_down(11, 3, 13, "b", head=2)
    c.rect(2, 2, 3, 2, "b")           # start


def rows_right_left(c):
    c.frame(0, 0, 16, 16, "a")
    c.rect(2, 3, 11, 1, "b")
    c.rect(12, 3, 1, 5, "b")
    c.rect(3, 7, 10, 1, "b")
    c.rect(3, 7, 1, 5, "b")
    c.arrow_right(3, 13, 11, "b", head=2)
    c.rect(2, 2, 2, 3, "b")


def rows_left_right(c):
    c.frame(0, 0, 16, 16, "a")
    c.rect(3, 3, 11, 1, "b")
    c.rect(3, 3, 1, 5, "b")
    c.rect(3, 7, 10, 1, "b")
    c.rect(12, 7, 1, 5, "b")
    c.arrow_left(12, 2, 11, "b", head=2)
    c.rect(12, 2, 2, 3, "b")


def swap_pairs(c):
    c.glyph(FONT_5X7, "A", 2, 5)
    c.glyph(FONT_5X7, "B", 9, 5)
    # over the top from A to B, under the bottom from B to A
    c.rect(4, 1, 8, 1, "b")
    c.rect(4, 1, 1, 3, "b")
    c.arrow_down(11, 1, 3, "b", head=2)
    c.rect(4, 14, 8, 1, "b")
    c.rect(11, 12, 1, 3, "b")
    c.arrow_up(4, 14, 12, "b", head=2)


def interleave(c):
    c.rect(1, 1, 6, 3, "b")           # first interval
    c.rect(9, 1, 6, 3, "o")           # second interval
    c.arrow_down(4, 5, 9, "a", open_head=True)
    c.arrow_down(11, 5, 9, "a", open_head=True)
    for i in range(7):
        c.rect(1 + 2 * i, 11, 2, 3, "b" if i % 2 == 0 else "o")


def neighbour_letters(c):
    c.glyph(FONT_5X7, "B", 5, 0)
    c.glyph(FONT_5X7, "A", 0, 9, "b")
    c.glyph(FONT_5X7, "C", 11, 9, "b")


def spiral(c):
    points = [(7, 7), (9, 7), (9, 9), (5, 9), (5, 5), (11, 5), (11, 11), (3, 11), (3, 3), (13, 3)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.rect(min(x0, x1), min(y0, y1), abs(x1 - x0) + 1, abs(y1 - y0) + 1, "b")
    c.rect(6, 6, 2, 2, "k")           # start in the middle
    c.arrow_right(13, 14, 3, "b", head=2)


def letters_to_numbers(c):
    c.text(FONT_5X7, "AB", 2, 0, ["k"])
    c.text(FONT_5X7, "12", 2, 9, ["b"])


def letter_sets(c):
    c.frame(0, 0, 7, 7, "b")
    c.frame(9, 0, 7, 7, "o")
    c.frame(4, 9, 7, 7, "g")
    c.rect(2, 2, 1, 1, "k"); c.rect(4, 4, 1, 1, "k")
    c.rect(11, 4, 1, 1, "k"); c.rect(13, 2, 1, 1, "k")
    c.rect(6, 11, 1, 1, "k"); c.rect(8, 13, 1, 1, "k")


def mirror_alphabet(c):
    c.glyph(FONT_5X7, "A", 0, 4)
    c.rect(7, 1, 2, 14, "l")          # the mirror
    c.glyph(FONT_5X7, "Z", 11, 4, "b")


def polybius_square(c):
    for i in range(6):
        c.rect(0, 3 * i, 16, 1, "a")
        c.rect(3 * i, 0, 1, 16, "a")
    c.rect(7, 4, 2, 2, "b")           # row 2, column 3
    c.rect(1, 4, 2, 2, "o")
    c.rect(7, 1, 2, 2, "o")


def phone_keypad(c):
    for row in range(4):
        for col in range(3):
            c.rect(1 + 5 * col, 1 + 4 * row, 4, 2, "a")
    c.rect(6, 5, 4, 2, "b")           # the pressed key
    c.rect(6, 8, 1, 1, "b")
    c.rect(8, 8, 1, 1, "b")


def polish_cross(c):
    for x in (5, 10):
        c.rect(x, 0, 1, 16, "a")
    for y in (5, 10):
        c.rect(0, y, 16, 1, "a")
    c.rect(1, 2, 1, 1, "k")           # a dot in each of three cells
    c.rect(7, 7, 1, 1, "k")
    c.rect(8, 7, 1, 1, "k")
    c.rect(12, 12, 1, 1, "b")
    c.rect(13, 12, 1, 1, "b")
    c.rect(14, 12, 1, 1, "b")


def rail_fence(c):
    for y in (2, 7, 12):
        c.rect(0, y, 16, 1, "l")
    rails = [0, 1, 2, 1, 0, 1, 2, 1]
    for i, rail in enumerate(rails):
        c.rect(2 * i, 1 + 5 * rail, 2, 3, "b")


def vigenere(c):
    c.glyph(FONT_5X7, "A", 0, 0)
    c.arrow_right(6, 9, 3, "b", open_head=True)
    c.glyph(FONT_5X7, "D", 11, 0)
    c.frame(1, 10, 4, 4, "o")         # the key: bow, shank, bit
    c.rect(5, 11, 10, 2, "o")
    c.rect(11, 13, 1, 2, "o")
    c.rect(13, 13, 1, 2, "o")


def key_word_alphabet(c):
    c.text(FONT_3X5, "ABCD", 0, 1, ["k"])
    c.text(FONT_3X5, "KLAB", 0, 9, ["o", "o", "k", "k"])


def binary_code(c):
    c.text(FONT_3X5, "0101", 0, 1, ["k", "b"])
    c.text(FONT_3X5, "1100", 0, 9, ["b", "b", "k", "k"])


def keyboard_neighbours(c):
    for x in (0, 6, 12):
        c.frame(x, 8, 4, 5, "a")
    c.frame(6, 8, 4, 5, "b")
    c.arrow_right(2, 7, 4, "b", head=2)


def tool_move_to_input(c):
    c.rect(1, 1, 14, 3, "a")
    c.arrow_up(8, 14, 5, "g")
    c.rect(7, 9, 3, 6, "g")


def tool_upper(c):
    c.glyph(FONT_5X7, "a", 0, 5)
    c.arrow_right(6, 9, 9, "b", open_head=True)
    c.glyph(FONT_5X7, "A", 11, 5)


def tool_lower(c):
    c.glyph(FONT_5X7, "A", 0, 5)
    c.arrow_right(6, 9, 9, "b", open_head=True)
    c.glyph(FONT_5X7, "a", 11, 5)


def tool_clear(c):
    c.frame(2, 1, 12, 14, "a")
    for i in range(8):
        c.rect(4 + i, 4 + i, 2, 1, "r")
        c.rect(10 - i, 4 + i, 2, 1, "r")


def tool_strip_blanks(c):
    c.glyph(FONT_5X7, "A", 0, 0)
    c.rect(6, 5, 1, 2, "r"); c.rect(6, 6, 4, 1, "r"); c.rect(9, 5, 1, 2, "r")   # the blank
    c.glyph(FONT_5X7, "B", 11, 0)
    c.glyph(FONT_5X7, "A", 2, 9)
    c.glyph(FONT_5X7, "B", 9, 9)


def tool_fold(c):
    c.glyph(FONT_5X7, "v", 0, 2, "r")
    c.glyph(FONT_5X7, "c", 0, 5)
    c.arrow_right(6, 9, 9, "b", open_head=True)
    c.glyph(FONT_5X7, "C", 11, 5)


ICONS = [
    ("cipher-00", latin_to_morse),
    ("cipher-01", morse_to_latin),
    ("cipher-02", reverse_text),
    ("cipher-03", shift_letters),
    ("cipher-04", pad_random),
    ("cipher-05", skip_characters),
    ("cipher-06", columns_down),
    ("cipher-07", columns_down_up),
    ("cipher-08", rows_right_left),
    ("cipher-09", rows_left_right),
    ("cipher-10", swap_pairs),
    ("cipher-11", interleave),
    ("cipher-12", neighbour_letters),
    ("cipher-13", spiral),
    ("cipher-14", letters_to_numbers),
    ("cipher-15", letter_sets),
    ("cipher-16", mirror_alphabet),
    ("cipher-17", polybius_square),
    ("cipher-18", phone_keypad),
    ("cipher-19", polish_cross),
    ("cipher-20", rail_fence),
    ("cipher-21", vigenere),
    ("cipher-22", key_word_alphabet),
    ("cipher-23", binary_code),
    ("cipher-24", keyboard_neighbours),
    ("tool-move-to-input", tool_move_to_input),
    ("tool-upper", tool_upper),
    ("tool-lower", tool_lower),
    ("tool-clear", tool_clear),
    ("tool-strip-blanks", tool_strip_blanks),
    ("tool-fold", tool_fold),
]


def main():
    # The build lists every drawing of this folder in the program's resources.
    for name, draw in ICONS:
        canvas = Canvas()
        draw(canvas)
        with open(f"{name}.svg", "w") as out:
            out.write(canvas.svg())


if __name__ == "__main__":
    main()
