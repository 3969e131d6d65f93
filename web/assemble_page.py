#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the web page together into one file: the form and its places filled
in from the window's design (the page generator's data), its style, the
embedded font, the compiled quiz core and the page's script, under a policy
that allows exactly these and no connection at all. Without --core and
--script it makes the same form with no script (the benchmark's floor)."""
import argparse
import base64
import hashlib
import json
import pathlib
import re

import jinja2


def source_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def without_indentation(style):
    """Leaves out the style's indentation and empty lines, which are for its
    readers, not for browsers (its comments are the template's)."""
    return "".join(line.lstrip() for line in style.splitlines(keepends=True) if not line.isspace())


def in_text_sizes(pixels, unit):
    """A length in units of the browser's text size, so that the window grows
    with it; at the default size (16 CSS px, the design's 12 pt) it comes to
    the design's pixel count exactly."""
    whole, sixteenths = divmod(pixels, 16)
    fraction = ("." + "%04d" % (sixteenths * 625)).rstrip("0") if sixteenths else ""
    return "%d%s%s" % (whole, fraction, unit)


def templates(folder):
    """The page's templates; Jinja escapes every value put into the HTML ones,
    as content or attribute value, but what is markup already (the style,
    the scripts)."""
    environment = jinja2.Environment(loader=jinja2.FileSystemLoader(folder),
                                     autoescape=jinja2.select_autoescape(["html.j2"]),
                                     undefined=jinja2.StrictUndefined, keep_trailing_newline=True,
                                     trim_blocks=True, lstrip_blocks=True)
    environment.filters["rem"] = lambda pixels: in_text_sizes(pixels, "rem")
    environment.filters["em"] = lambda pixels: in_text_sizes(pixels, "em")
    environment.filters["rgb"] = lambda colour: "rgb(%d,%d,%d)" % tuple(colour)
    return environment


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--template", required=True, help="the page's; its folder holds the others")
    parser.add_argument("--design", required=True, help="the page generator's data, JSON")
    parser.add_argument("--publisher-url", default="")
    parser.add_argument("--font", required=True, help="the font subset, woff2")
    parser.add_argument("--notice", required=True, help="the font's copyright and licence")
    parser.add_argument("--icon", required=True, help="the program's icon, PNG")
    parser.add_argument("--core")
    parser.add_argument("--script")
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    read = lambda path: pathlib.Path(path).read_text(encoding="utf-8")
    base64_of = lambda path: base64.b64encode(pathlib.Path(path).read_bytes()).decode("ascii")
    design = json.loads(read(args.design))
    folder = pathlib.Path(args.template).parent
    environment = templates(folder)
    style = without_indentation(environment.get_template("style.css.j2").render(
        design, font=base64_of(args.font)))

    scripts = []
    if args.core and args.script:
        # Each in its own element: the core's loader keeps its names to itself,
        # but for its factory, which it hands to the wiring. The wiring comes
        # first, so that it takes the learner's clicks from the start. The core
        # follows at once, a plain script, so that it is there when the form has
        # been drawn rather than when the page has been parsed; the browser is
        # told to compile all of it as it reads it (a compile hint, a comment to
        # other browsers), since most of it runs at the start and the first
        # press, and would otherwise be read twice. It tells the wiring that it
        # is there.
        scripts = [read(args.script),
                   "//# allFunctionsCalledOnLoad\n" + read(args.core)
                   + "window.createQuizCore = createQuizCore;\n"
                   + "document.dispatchEvent(new Event('quiz-core'));\n"]
    policy = "; ".join([
        "default-src 'none'",
        "script-src " + (" ".join(source_hash(s) for s in scripts) if scripts else "'none'"),
        "style-src " + source_hash(style),
        "font-src data:",
        "img-src data:",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    markup = jinja2.utils.markupsafe.Markup
    page = environment.get_template(pathlib.Path(args.template).name).render(
        design, policy=policy, publisher_url=args.publisher_url,
        icon="data:image/png;base64," + base64_of(args.icon), style=markup(style),
        scripts=[markup(s) for s in scripts],
        font_notice=markup(read(args.notice).replace("--", "- -")))
    # The quiz's texts break their lines with CR LF; the page's lines end in
    # LF alone, as a browser reads a text area's text anyway.
    pathlib.Path(args.output).write_text(re.sub(r"\r\n?", "\n", page), encoding="utf-8")


if __name__ == "__main__":
    main()
