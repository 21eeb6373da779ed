"""The report's sections, one module each. A numbered section's function
takes the report being built and adds its text, tables, comparisons and
plots; limits returns the closing section, written from what they found."""
