#!/usr/bin/env python3
"""Draws the shop's later pens as colourways of our own pens and lists them for the game.

Each variant takes a pen's body (content/pens/penN.svg), repaints the parts that keep their
own colour (the parts that take the pen's colour are white and light grey, and the tint
layer drawn over them is the base pen's own), and gets the base pen's tip and a copy of its
shop preview ("pen_N" in content/anims/pen.json) with its own picture and ink. Running it
again gives the same files: the variants' entries and animations are replaced, never added
twice, and the hand-drawn pens are left as they are.

Usage: scripts/pen_variants.py [CONTENT_DIR]   (default: content)
"""
import copy
import json
import os
import re
import sys

# id, base pen, name, {colour in the base body: colour in the variant}, preview ink (RGB 0-1)
VARIANTS = [
    (10, 0, "golden pencil", {"#D5DBE4": "#F6C445", "#FF9AAE": "#9C7CF2", "#F7D29C": "#F9E1B5"},
     (0.62, 0.45, 0.05)),
    (11, 1, "sky brush", {"#F26D5B": "#4FA3F7", "#D5DBE4": "#F6C445"}, (0.18, 0.45, 0.8)),
    (12, 2, "forest marker", {"#5E6A86": "#3DA34C", "#E9EEF5": "#DDF3E0"}, (0.16, 0.5, 0.24)),
    (13, 4, "ruby fountain pen", {"#46506D": "#C2334A"}, (0.62, 0.1, 0.2)),
    (14, 7, "fairy wand", {"#5B4A9A": "#E0609A"}, (0.78, 0.25, 0.5)),
    (15, 8, "sunset ballpoint",
     {"#6B7690": "#DE7A1C", "#B4BDCA": "#FFC83D", "#C8D0DB": "#FFE2B8", "#4F5974": "#9A4E0E"},
     (0.8, 0.4, 0.08)),
    (16, 5, "peacock quill", {"#F4E6C6": "#7FD3C4", "#FFF6DF": "#DDF5EF"}, (0.1, 0.45, 0.45)),
    (17, 6, "neon spray can", {"#AEB7C5": "#9C7CF2", "#D5DBE4": "#C9B8FA", "#F1F4F8": "#EFE9FF"},
     (0.45, 0.3, 0.85)),
]


def repaint(svg, colours):
    for old, new in colours.items():
        svg = re.sub(re.escape(old), new, svg, flags=re.IGNORECASE)
    return svg


def pen_line(entry):
    return ("  {" + ", ".join(f'"{k}": {json.dumps(v)}' for k, v in entry.items()) + "}")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    pens_dir = os.path.join(content, "pens")
    with open(os.path.join(pens_dir, "pens.json")) as f:
        pens = json.load(f)
    by_id = {p["id"]: p for p in pens}
    variant_ids = {v[0] for v in VARIANTS}
    kept = [p for p in pens if p["id"] not in variant_ids]

    anim_path = os.path.join(content, "anims", "pen.json")
    with open(anim_path) as f:
        anims = json.load(f)

    for pen_id, base_id, name, colours, ink in VARIANTS:
        base = by_id[base_id]
        with open(os.path.join(pens_dir, base["body"])) as f:
            body = f.read()
        for old in colours:
            if old.lower() not in body.lower():
                sys.exit(f"pen_variants: {old} is not in {base['body']}; the base pen changed")
        body_name = f"pen{pen_id}.svg"
        with open(os.path.join(pens_dir, body_name), "w") as f:
            f.write(repaint(body, colours))
        entry = dict(base)
        entry.update({"id": pen_id, "name": name, "body": body_name})
        kept.append(entry)

        clip = copy.deepcopy(anims["animations"][f"pen_{base_id}"])
        clip["setup"]["pen"]["sprite"] = f"pen{pen_id}"
        for part, timeline in clip["timelines"].items():
            if part.startswith("ink") and "color" in timeline:
                for key in timeline["color"]:
                    key[1:4] = list(ink)
        anims["animations"][f"pen_{pen_id}"] = clip

    kept.sort(key=lambda p: p["id"])
    with open(os.path.join(pens_dir, "pens.json"), "w") as f:
        f.write("[\n" + ",\n".join(pen_line(p) for p in kept) + "\n]\n")
    anims["animations"] = dict(
        sorted(anims["animations"].items(), key=lambda kv: int(kv[0].split("_")[1])))
    with open(anim_path, "w") as f:
        f.write(json.dumps(anims, indent=1))
    print(f"pen_variants: {len(VARIANTS)} pens drawn; {len(kept)} pens listed")


if __name__ == "__main__":
    main()
