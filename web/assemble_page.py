#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the web page together into one file: the form made from the window's
design, its style, the embedded font, the compiled quiz core and the page's
script, under a policy that allows exactly these and no connection at all.
Without --core and --script it makes the same form with no script (the
benchmark's floor)."""
import argparse
import base64
import hashlib
import pathlib
import re


def source_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


CUSTOM_MEDIA = re.compile(r"@custom-media\s+(--[\w-]+)\s+([^;]+);\n?")


def resolve_custom_media(style):
    """Puts each custom media query's condition where it is used, as
    "@media (--name)": no browser knows @custom-media yet."""
    definitions = dict(CUSTOM_MEDIA.findall(style))
    return re.sub(r"\((--[\w-]+)\)", lambda use: definitions.get(use.group(1), use.group(0)),
                  CUSTOM_MEDIA.sub("", style))


def compact(style):
    """Leaves out the style's comments and indentation, which are for its
    readers, not for browsers."""
    return re.sub(r"\n\s+", "\n", re.sub(r"/\*.*?\*/\n?", "", style, flags=re.S))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--template", required=True)
    parser.add_argument("--form-dir", required=True, help="the page generator's output")
    parser.add_argument("--style", required=True)
    parser.add_argument("--font", required=True, help="the font subset, woff2")
    parser.add_argument("--notice", required=True, help="the font's copyright and licence")
    parser.add_argument("--icon", required=True, help="the program's icon, PNG")
    parser.add_argument("--core")
    parser.add_argument("--script")
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    form_dir = pathlib.Path(args.form_dir)
    read = lambda path: pathlib.Path(path).read_text(encoding="utf-8")
    design = read(form_dir / "design.css")
    family = design.split('"')[1]  # the design's font family, named in its first rule
    font = base64.b64encode(pathlib.Path(args.font).read_bytes()).decode("ascii")
    style = resolve_custom_media(
        "@font-face{font-family:\"%s\";font-weight:400;font-style:normal;"
        "src:url(data:font/woff2;base64,%s) format(\"woff2\")}\n" % (family, font)
        + compact(read(args.style)) + design)
    icon = base64.b64encode(pathlib.Path(args.icon).read_bytes()).decode("ascii")

    scripts = []
    if args.core and args.script:
        # Each in its own element: the core's loader keeps its names to itself.
        scripts = [read(args.core), read(args.script)]
    policy = "; ".join([
        "default-src 'none'",
        "script-src " + (" ".join(source_hash(s) for s in scripts) if scripts else "'none'"),
        "style-src " + source_hash(style),
        "font-src data:",
        "img-src data:",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    notice = read(args.notice).replace("--", "- -")
    page = (read(args.template)
            .replace("@POLICY@", policy)
            .replace("@TITLE@", read(form_dir / "title.txt"))
            .replace("@ICON@", "data:image/png;base64," + icon)
            .replace("@STYLE@", style)
            .replace("@FORM@", read(form_dir / "form.html"))
            .replace("@SCRIPTS@", "\n".join("<script>%s</script>" % s for s in scripts))
            .replace("@NOTICE@", notice))
    pathlib.Path(args.output).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
