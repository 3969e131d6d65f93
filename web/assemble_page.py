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


def in_text_sizes(pixels, unit):
    """A length in units of the browser's text size, so that the window grows
    with it; at the default size (16 CSS px, the design's 12 pt) it comes to
    the design's pixel count exactly."""
    whole, sixteenths = divmod(pixels, 16)
    fraction = ("." + "%04d" % (sixteenths * 625)).rstrip("0") if sixteenths else ""
    return "%d%s%s" % (whole, fraction, unit)


def html_text(value):
    """Every value the templates put into HTML, as content or attribute
    value; what is already markup (the style, the scripts) stays as it is."""
    if isinstance(value, jinja2.utils.markupsafe.Markup):
        return value
    return (str(value).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def templates(folder, **options):
    environment = jinja2.Environment(loader=jinja2.FileSystemLoader(folder),
                                     undefined=jinja2.StrictUndefined, keep_trailing_newline=True,
                                     trim_blocks=True, lstrip_blocks=True, **options)
    environment.filters["rem"] = lambda pixels: in_text_sizes(pixels, "rem")
    environment.filters["em"] = lambda pixels: in_text_sizes(pixels, "em")
    environment.filters["rgb"] = lambda colour: "rgb(%d,%d,%d)" % tuple(colour)
    return environment


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--template", required=True, help="the page's; its folder holds the others")
    parser.add_argument("--design", required=True, help="the page generator's data, JSON")
    parser.add_argument("--publisher-url", default="")
    parser.add_argument("--style", required=True)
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
    style = resolve_custom_media(
        "@font-face{font-family:\"%s\";font-weight:400;font-style:normal;"
        "src:url(data:font/woff2;base64,%s) format(\"woff2\")}\n"
        % (design["form"]["fontFamily"], base64_of(args.font))
        + compact(read(args.style)) + templates(folder).get_template("design.css.j2").render(design))

    scripts = []
    if args.core and args.script:
        # Each in its own element: the core's loader keeps its names to itself,
        # but for its factory, which it hands to the wiring. The wiring comes
        # first, so that it takes the learner's clicks from the start; the core
        # is a module, which the browser reads and runs once the page is parsed
        # and drawn rather than before.
        scripts = [read(args.script),
                   read(args.core) + "window.createQuizCore = createQuizCore;\n"]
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
    page = templates(folder, finalize=html_text).get_template(pathlib.Path(args.template).name).render(
        design, policy=policy, publisher_url=args.publisher_url,
        icon="data:image/png;base64," + base64_of(args.icon), style=markup(style),
        scripts=markup("\n".join("<script%s>%s</script>" % (kind, s)
                                  for kind, s in zip(["", ' type="module"'], scripts))),
        notice=markup(read(args.notice).replace("--", "- -")))
    # The quiz's texts break their lines with CR LF; the page's lines end in
    # LF alone, as a browser reads a text area's text anyway.
    pathlib.Path(args.output).write_text(re.sub(r"\r\n?", "\n", page), encoding="utf-8")


if __name__ == "__main__":
    main()
